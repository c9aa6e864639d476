#include "ui/dialogs/panels/panels_dlg.h"

#include <algorithm>

#include "core/panels/panel_config.h"
#include "core/pictures/picture_lookup.h"
#include "resources/panels_resources.h"
#include "resources/resource_ids.h"
#include "ui/commands/command_boundary.h"
#include "ui/dialog_builder.h"
#include "ui/dialogs/gauges/gauges_dlg.h"
#include "ui/qt_text.h"
#include "ui/widgets/form_stretch.h"
#include "ui/widgets/picture_display.h"

namespace avimor::ui {

using namespace resources;

CPanelsDlg::CPanelsDlg(QWidget* parent, PanelsDialogInputs inputs)
    : QDialog(parent),
      m_Inputs(std::move(inputs)),
      m_Panels{m_Inputs.drives, m_Inputs.messages, m_Inputs.aircraftFolder, m_Inputs.ownPanelFolder},
      m_Picture(std::move(m_Inputs.picture)) {
  setObjectName("IDD_PANELS");
  BuildDialog(PanelsDialogTemplate(), *this, DialogUnits::ForScreen(screen()));
  DoDataExchange();
  MakeResizable();
  SetAccessibleNames();
  BindControls();
  Command([this] { OnInitDialog(); });
}

void CPanelsDlg::DoDataExchange() {
  m_SelectedAircraft = FindControl<QLineEdit>(*this, IDC_SELECTED_AIRCRAFT);
  m_PanelList = FindControl<CExtentListBox>(*this, IDC_PANEL_LIST);
  m_PictureArea = FindControl<PictureControl>(*this, IDC_PANEL_PICTURE_AREA);
  m_CurrentPanel = FindControl<QLineEdit>(*this, IDC_CURRENT_PANEL);
  m_ShowGauges = FindControl<QPushButton>(*this, IDC_SHOW_GAUGES);
  m_Edit = FindControl<QPushButton>(*this, IDC_BUTTON_EDIT);
  m_Assign = FindControl<QPushButton>(*this, IDC_ASSIGN);
  m_BackupCurrent = FindControl<QCheckBox>(*this, IDC_BACKUP_CURRENT);
  m_RestorePrevious = FindControl<QPushButton>(*this, IDC_RESTORE_PREVIOUS);
  m_FileComments = FindControl<CExtentListBox>(*this, IDC_FILE_COMMENTS);
  m_Ok = FindControl<QPushButton>(*this, IDOK);
}

// A larger dialog gives the lists the room: the Available Panels list (with the aircraft's name
// above it) takes the extra width and height, the File Comments below take the width; the current
// panel's picture and the buttons keep their size, beside and below them.
void CPanelsDlg::MakeResizable() {
  const int split = m_PictureArea->geometry().left();
  const int listBottom = m_PanelList->geometry().bottom();
  auto* layout = new FormStretchLayout(*this, [split, listBottom](const QRect& designed, QSize extra) {
    const int width = std::max(extra.width(), 0);
    const int height = std::max(extra.height(), 0);
    if (designed.top() > listBottom) {
      return designed.left() >= split ? designed.translated(width, height)
                                      : designed.translated(0, height).adjusted(0, 0, width, 0);
    }
    if (designed.right() < split) {
      return designed.adjusted(0, 0, width, designed.bottom() >= listBottom ? height : 0);
    }
    return designed.translated(width, 0);
  });
  setMinimumSize(layout->minimumSize());
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The buttons and the check box are known by their texts; the others by the group around them.
void CPanelsDlg::SetAccessibleNames() {
  m_SelectedAircraft->setAccessibleName(tr("Selected Aircraft"));
  m_PanelList->setAccessibleName(tr("Available Panels"));
  m_PictureArea->setAccessibleName(tr("Current Panel picture"));
  m_CurrentPanel->setAccessibleName(tr("Current Panel"));
  m_FileComments->setAccessibleName(tr("File Comments"));
}

void CPanelsDlg::BindControls() {
  const auto bind = [this](QPushButton* button, void (CPanelsDlg::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Command([this, handler] { (this->*handler)(); }); });
  };
  connect(m_PanelList, &CExtentListBox::SelChange, this,
          [this] { Command([this] { OnSelchangePanelList(); }); });
  bind(m_ShowGauges, &CPanelsDlg::OnShowGauges);
  bind(m_Edit, &CPanelsDlg::OnEditPanel);
  bind(m_Assign, &CPanelsDlg::OnAssign);
  bind(m_RestorePrevious, &CPanelsDlg::OnRestorePrevious);
  connect(m_Ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CPanelsDlg::Command(const std::function<void()>& handler) {
  RunCommand(m_Inputs.messages, handler);
}

void CPanelsDlg::OnInitDialog() {
  DrawPicture();
  m_SelectedAircraft->setText(DisplayText(m_Inputs.selTitle));
  m_SelectedAircraft->setCursorPosition(0);
  m_BackupCurrent->setChecked(true);
  m_State = OpenPanels(m_Panels, m_Inputs.currentPanel);
  ShowState(true);
}

void CPanelsDlg::OnSelchangePanelList() {
  const int selected = m_PanelList->Selection();
  if (selected < 0) {
    return;
  }
  m_State = SelectPanel(m_Panels, std::move(m_State), m_PanelList->Text(selected));
  ShowState(false);
}

void CPanelsDlg::OnShowGauges() {
  // Right after ASSIGN the aircraft's own panel.cfg is the alias file: its gauges are those of the
  // panel it names, the one the list shows selected.
  CGaugesDlg gauges(this, m_Inputs.drives, m_Inputs.messages,
                    GaugesPanelCfg(m_Inputs.drives, m_State.panelCfgPath, m_Inputs.aircraftFolder),
                    m_SelPanel);
  gauges.DoModal();
}

void CPanelsDlg::OnAssign() {
  m_State = AssignPanel(m_Panels, std::move(m_State), m_BackupCurrent->isChecked());
  ShowState(m_State.panelChanged);
}

void CPanelsDlg::OnRestorePrevious() {
  m_State = RestorePreviousPanel(m_Panels, std::move(m_State));
  ShowState(m_State.panelChanged);
}

void CPanelsDlg::OnEditPanel() {
  RunProgram(EditCommandLine(m_Inputs.settings, m_State.panelCfgPath), m_Inputs.starter, m_Inputs.messages);
}

void CPanelsDlg::ShowState(bool refill) {
  if (refill) {
    m_PanelList->Reset();
    for (const std::string& panel : m_State.panels) {
      m_PanelList->Add(panel);
    }
  }
  // The list's own selection, unless this step chose another item.
  if (refill || m_State.newSelection) {
    m_PanelList->Select(m_State.selectedPanel ? m_PanelList->RowOf(*m_State.selectedPanel) : -1);
  }
  m_CurrentPanel->setText(DisplayText(m_State.panelText));
  m_CurrentPanel->setCursorPosition(0);
  m_ShowGauges->setEnabled(m_State.gaugesAndEditEnabled);
  m_Edit->setEnabled(m_State.gaugesAndEditEnabled);
  m_Assign->setEnabled(m_State.assignEnabled);
  m_BackupCurrent->setEnabled(m_State.assignEnabled);
  m_RestorePrevious->setEnabled(m_State.restoreEnabled);
  if (m_State.newSelection) {
    m_SelPanel = *m_State.selectedPanel;
    ShowChosenPanel();
  }
  if (m_State.panelChanged) {
    m_AssignedPicture = m_Picture;
  }
}

void CPanelsDlg::ShowChosenPanel() {
  std::string picture = m_Inputs.aircraftFolder + m_SelPanel + m_Inputs.settings.m_PanelPic;
  if (FindPictureFile(m_Inputs.drives, picture)) {
    ShowPictureFile(m_Picture, *m_PictureArea, m_Inputs.drives, picture, m_Inputs.messages);
  } else {
    m_Picture = m_Inputs.defaultBitmap;
    DrawPicture();
  }
  m_FileComments->Reset();
  const auto comments = ReadFileComments(m_Inputs.drives, m_State.panelCfgPath);
  if (!comments) {
    m_Inputs.messages.Show(ErrorOpeningText(m_State.panelCfgPath));
    return;
  }
  for (const std::string& comment : *comments) {
    m_FileComments->Add(comment);
  }
}

void CPanelsDlg::DrawPicture() {
  ui::DrawPicture(m_Picture, *m_PictureArea);
}

}  // namespace avimor::ui
