// CAvimorView: the main view, the form of dialog 101 inside the main frame. It owns the settings
// record and the window's run-time state, binds the form's controls to the core's operations and
// keeps the buttons and the selection state consistent.
#pragma once

#include <QRect>
#include <QScrollArea>

#include <string>

#include "core/messages.h"
#include "core/settings.h"
#include "core/workspace.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "ui/message_boxes.h"
#include "ui/view_services.h"

class QPushButton;

namespace avimor::ui {

class CMainFrame;
class PictureControl;

class CAvimorView : public QScrollArea {
  Q_OBJECT

 public:
  CAvimorView(CMainFrame& frame, const ViewServices& services);
  // Stores the current simulator.
  ~CAvimorView() override;

  // The start-up sequence (load the settings, find the aircraft folders, take the current
  // simulator, fill both lists), then the initial update. Runs once.
  void OnInitialUpdate();

  // The handlers of the view's commands.
  void OnViewSim(SimId sim);
  void OnViewRefresh();
  void OnViewShowMultiple();
  void OnViewShowCsl();
  void OnHelpTopics();
  // The update handlers: the simulator commands follow m_Installed, "Show CSL Library" m_CslFound.
  void OnUpdateCommandUi();

  const Settings& GetSettings() const { return m_Settings; }
  QWidget& Form() const { return *m_Form; }
  // The client rectangle of the aircraft picture, the size both pictures are scaled to.
  const QRect& PicSize() const { return m_PicSize; }

  QSize sizeHint() const override;

 private:
  void BindControls();
  void BindCommands();
  // Runs a handler at the command boundary, then brings the commands' states up to date.
  void Command(const std::function<void()>& handler);
  void ReloadLists();
  void CheckCurrentSim();
  void ToggleOption(int commandId, bool& option);

  CMainFrame& m_Frame;
  MessageBoxes m_OwnMessages;
  MessageSink& m_Messages;
  std::function<bool(const QUrl&)> m_OpenUrl;

  platform::DriveMap m_Drives;
  platform::MachineRegistry m_Machine;
  platform::UserRegistry m_User;
  Settings m_Settings;
  LookupFields m_Lookup;

  QWidget* m_Form = nullptr;
  QPushButton* m_Mothball = nullptr;
  QPushButton* m_RollOut = nullptr;
  QPushButton* m_Edit = nullptr;
  QPushButton* m_Panels = nullptr;
  PictureControl* m_AcftPicture = nullptr;
  PictureControl* m_PanelPicture = nullptr;

  QRect m_PicSize;
  std::string m_SelCfgPath;
  std::string m_SelTitle;
  bool m_AvailSelActive = false;
  bool m_MothSelActive = false;
  bool m_Started = false;
};

}  // namespace avimor::ui
