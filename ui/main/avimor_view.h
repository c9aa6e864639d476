// CAvimorView: the main view, the form of dialog 101 inside the main frame. It owns the settings
// record and the window's run-time state, binds the form's controls to the core's operations and
// keeps the buttons and the selection state consistent.
#pragma once

#include <QRect>
#include <QScrollArea>

#include <functional>
#include <string>
#include <vector>

#include "core/launcher/launcher.h"
#include "core/messages.h"
#include "core/outcome.h"
#include "core/parking/parking_progress.h"
#include "core/settings/settings.h"
#include "core/workspace.h"
#include "platform/image/image.h"
#include "platform/paths/paths.h"
#include "platform/registry/registry.h"
#include "platform/zip/zip.h"
#include "ui/dialogs/preferences/file_pickers.h"
#include "ui/main/view_services.h"
#include "ui/widgets/message_boxes.h"

class QPushButton;

namespace avimor::ui {

class CExtentListBox;
class CMainFrame;
class FindBar;
class OutsideChanges;
class PictureControl;
class StartFeedback;

class CAvimorView : public QScrollArea {
  Q_OBJECT

 public:
  CAvimorView(CMainFrame& frame, const ViewServices& services);
  // Stores the current simulator.
  ~CAvimorView() override;
  // Stores the current simulator now: when the session or Avimor ends.
  void StoreCurrentSim();

  // The start-up sequence (load the settings, find the aircraft folders, finish any Mothball or
  // Roll Out that was cut short, take the current simulator, fill both lists), then the initial
  // update. Runs once.
  void OnInitialUpdate();

  const Settings& GetSettings() const { return m_Settings; }
  QWidget& Form() const { return *m_Form; }
  // The client rectangle of the aircraft picture, the size both pictures are scaled to.
  const QRect& PicSize() const { return m_PicSize; }
  // What the last selection found, for Edit, Panels and Mothball.
  const std::string& SelTitle() const { return m_SelTitle; }
  const std::string& SelCfgPath() const { return m_SelCfgPath; }
  const std::string& AcftPicPath() const { return m_AcftPicPath; }
  const std::string& PanelPicPath() const { return m_PanelPicPath; }
  const LookupFields& Lookup() const { return m_Lookup; }
  bool AvailSelActive() const { return m_AvailSelActive; }
  bool MothSelActive() const { return m_MothSelActive; }

  QSize sizeHint() const override;

 private:
  void BindControls();
  void BindCommands();
  // Runs a handler at the command boundary, then brings the commands' states up to date.
  void Command(const std::function<void()>& handler);
  Workspace Ws();

  // The handlers of the view's commands and notifications.
  void OnSelchangeAvailable();
  void OnSelchangeMothballed();
  void OnButtonMothball();
  // Before a Mothball that would leave other aircraft without the panel their alias names, asks
  // the user, naming them; true when none would or the user answered Yes.
  bool AskBeforePanelLoss();
  void OnButtonRollOut();
  // Runs the Mothball or Roll Out `command` on each entry selected in `list` in turn, each exactly as
  // alone, in one progress dialog (batch_commands.cpp). The first refused or failed ends the run,
  // and so does Cancel between two aircraft; a note shown on the way does not.
  void RunOnEachSelected(
      CExtentListBox& list,
      const std::function<Outcome(Workspace& workspace, ParkingProgress& progress)>& command);
  // The Panels dialog on the selected available aircraft (panels_command.cpp).
  void OnPanels();
  void OnViewSim(SimId sim);
  void OnViewRefresh();
  void OnViewShowMultiple();
  void OnViewShowCsl();
  void OnHelpTopics();
  // Installing downloads (install_commands.cpp).
  void OnFileInstall();
  void InstallDownloads(const QStringList& paths);
  void SelectTitle(CExtentListBox& list, const std::string& title);
  // The downloads the user picks in a file dialog captioned `caption`; none when cancelled.
  QStringList PickDownloadFiles(const QString& caption);
  // Liveries of the selected available aircraft (livery_commands.cpp).
  void BindLiveryCommands();
  void OnAddLivery();
  void AddLiveryDownloads(const QStringList& paths);
  void OnRemoveLivery();
  // Selects the first title as a click would and the others beside it.
  void SelectTitles(const std::vector<std::string>& titles);
  // The Preferences command: the sheet, and on OK every changed value copied back and stored. True
  // when the application list changed, so that the Applications menu is to be built again.
  bool OnPreferences();
  // The launcher's handlers (launch_commands.cpp).
  void BindLaunchCommands();
  void UpdateLaunchCommands();
  void OnStartSim(SimId sim);
  // The busy pointer and "Starting ..." while wine prepares the program.
  void ShowStarting(const QString& program);
  void CloseIfShutdown();
  void OnButtonEdit();
  void OnEditCfg();
  // The find bar's binding (find_commands.cpp): both lists show only the entries matching its text.
  void BindFindBar();
  void OnFilterChanged();
  void ShowMatchingRows(CExtentListBox& list, int first, int last);
  // The lists follow the changes made outside Avimor (outside_commands.cpp).
  void BindOutsideChanges();
  void FollowOutsideChanges();
  // Rebuilds the add-on part of the Applications menu from the settings.
  void BuildAppMenu();
  // Runs the add-on entry that owns the command id; false when none does.
  bool OnCmdMsg(int commandId);
  // The update handlers: the simulator commands follow m_Installed, "Show CSL Library" m_CslFound.
  void OnUpdateCommandUi();

  void ReloadLists();
  // True while some aircraft.cfg still holds the selected available title; otherwise the lists are
  // read again, with nothing selected, and the user is told why.
  bool SelectedTitleStillThere();
  // Back to no selection: the buttons off and the default pictures, saying that nothing is selected.
  void ForgetSelection();
  static QString NoSelectionText();
  void FillLists();
  void CheckCurrentSim();
  void ToggleOption(int commandId, bool& option);
  void EnableSelectionCommands(bool mothball, bool rollOut, bool editAndPanels);
  // Decodes the picture file into the holder, scales it to m_PicSize and draws it; a picture that
  // cannot be decoded is reported, and the holder drawn as it is.
  void ShowPicture(platform::Picture& holder, PictureControl& control, const std::string& path);
  void ShowDefaultPicture(platform::Picture& holder, PictureControl& control);

  CMainFrame& m_Frame;
  MessageBoxes m_OwnMessages;
  MessageSink& m_Messages;
  std::function<bool(const QUrl&)> m_OpenUrl;
  QtFilePickers m_OwnPickers;
  FilePickers& m_Pickers;

  platform::DriveMap m_Drives;
  SystemProgramStarter m_OwnStarter{m_Drives};
  ProgramStarter& m_Starter;
  platform::MachineRegistry m_Machine;
  platform::UserRegistry m_User;
  Settings m_Settings;
  LookupFields m_Lookup;
  platform::ZipArchive m_Zip;

  QWidget* m_Form = nullptr;
  CExtentListBox* m_Available = nullptr;
  CExtentListBox* m_Mothballed = nullptr;
  QPushButton* m_Mothball = nullptr;
  QPushButton* m_RollOut = nullptr;
  QPushButton* m_Edit = nullptr;
  QPushButton* m_Panels = nullptr;
  PictureControl* m_AcftPicture = nullptr;
  PictureControl* m_PanelPicture = nullptr;
  FindBar* m_FindBar = nullptr;
  OutsideChanges* m_OutsideChanges = nullptr;
  StartFeedback* m_StartFeedback = nullptr;

  QRect m_PicSize;
  platform::Picture m_DefaultBitmap;
  platform::Picture m_AcftBitmap;
  platform::Picture m_PanelBitmap;
  std::string m_AcftPicPath;
  std::string m_PanelPicPath;
  std::string m_SelCfgPath;
  std::string m_SelTitle;
  bool m_AvailSelActive = false;
  bool m_MothSelActive = false;
  bool m_Started = false;
  // Where File, Install Aircraft last found a download; its picker opens there next time.
  QString m_LastDownloadFolder;
};

}  // namespace avimor::ui
