// CPanelsDlg: the Panels dialog on the selected available aircraft. It shows the panel the
// aircraft uses among every panel of the simulator, with the chosen panel's picture, comments and
// gauges; ASSIGN gives the aircraft the chosen panel (keeping the old panel.cfg as panel.bak with
// Backup Current), Restore Previous brings the backup back, and Edit opens the chosen panel.cfg in
// the editor. The file work is the core's (core/panels); the dialog binds its controls to it.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

#include <functional>
#include <string>

#include "core/launcher/launcher.h"
#include "core/messages.h"
#include "core/panels/panel_assignment.h"
#include "core/settings/settings.h"
#include "platform/image/image.h"
#include "platform/paths/paths.h"
#include "ui/widgets/extent_list_box.h"
#include "ui/widgets/picture_control.h"

namespace avimor::ui {

// What the main view hands the dialog for one showing. Folders are Windows-form and end with a
// backslash.
struct PanelsDialogInputs {
  const platform::DriveMap& drives;
  MessageSink& messages;
  ProgramStarter& starter;   // Edit starts the editor through the launcher
  const Settings& settings;  // the editor and the panel picture's base name
  std::string aircraftFolder;
  std::string ownPanelFolder;
  std::string currentPanel;  // what ResolvePanel gave: a panel name, or an unresolved path
  std::string selTitle;
  platform::Picture picture;  // a copy of the main view's panel picture, the first one shown
  const platform::Picture& defaultBitmap;
};

class CPanelsDlg : public QDialog {
  Q_OBJECT

 public:
  CPanelsDlg(QWidget* parent, PanelsDialogInputs inputs);

  int DoModal() { return exec(); }

  // After ASSIGN or Restore Previous: the picture the dialog showed last, for the main view.
  bool Assigned() const { return m_State.assigned; }
  const platform::Picture& AssignedPicture() const { return m_AssignedPicture; }
  // What Show Gauges and Edit open.
  const std::string& PanelCfgPath() const { return m_State.panelCfgPath; }

 private:
  void DoDataExchange();
  void MakeResizable();
  void BindControls();
  void SetAccessibleNames();
  // Runs a handler so that a failure it throws is shown and ends only that handler.
  void Command(const std::function<void()>& handler);

  void OnInitDialog();
  void OnSelchangePanelList();
  void OnShowGauges();
  void OnAssign();
  void OnRestorePrevious();
  void OnEditPanel();

  // Brings the controls in line with m_State; `refill` fills Available Panels again first.
  void ShowState(bool refill);
  // The chosen panel's picture and file comments.
  void ShowChosenPanel();
  // Hands m_Picture to the picture area, which draws it at its top-left corner whenever it is
  // painted: what the dialog's own paint did.
  void DrawPicture();

  PanelsDialogInputs m_Inputs;
  PanelsInputs m_Panels;
  PanelsState m_State;
  std::string m_SelPanel;
  platform::Picture m_Picture;
  platform::Picture m_AssignedPicture;

  QLineEdit* m_SelectedAircraft = nullptr;
  CExtentListBox* m_PanelList = nullptr;
  PictureControl* m_PictureArea = nullptr;
  QLineEdit* m_CurrentPanel = nullptr;
  QPushButton* m_ShowGauges = nullptr;
  QPushButton* m_Edit = nullptr;
  QPushButton* m_Assign = nullptr;
  QCheckBox* m_BackupCurrent = nullptr;
  QPushButton* m_RestorePrevious = nullptr;
  CExtentListBox* m_FileComments = nullptr;
  QPushButton* m_Ok = nullptr;
};

}  // namespace avimor::ui
