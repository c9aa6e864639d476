#include "ui/dialogs/gauges/gauges_dlg.h"

#include "core/panels/panel_config.h"
#include "resources/panels_resources.h"
#include "ui/dialog_builder.h"
#include "ui/qt_text.h"

namespace avimor::ui {

CGaugesDlg::CGaugesDlg(QWidget* parent, const platform::DriveMap& drives, MessageSink& messages,
                       std::string panelCfgPath, std::string panelName)
    : QDialog(parent),
      m_Drives(drives),
      m_Messages(messages),
      m_PanelCfgPath(std::move(panelCfgPath)),
      m_PanelName(std::move(panelName)) {
  setObjectName("IDD_GAUGES");
  BuildDialog(resources::GaugesDialogTemplate(), *this, DialogUnits::ForScreen(screen()));
  m_Gauges = FindControl<CExtentListBox>(*this, resources::IDC_GAUGE_LIST);
  m_Ok = FindControl<QPushButton>(*this, resources::IDOK);
  m_Gauges->setAccessibleName(tr("Gauges"));
  connect(m_Ok, &QPushButton::clicked, this, &QDialog::accept);
  OnInitDialog();
}

void CGaugesDlg::OnInitDialog() {
  setWindowTitle(FromUtf8(resources::kGaugesCaptionPrefix) + DisplayText(m_PanelName));
  const auto gauges = ReadGaugeNames(m_Drives, m_PanelCfgPath);
  if (!gauges) {
    m_Messages.Show(ErrorOpeningText(m_PanelCfgPath));
    return;
  }
  for (const std::string& gauge : *gauges) {
    m_Gauges->Add(gauge);
  }
}

}  // namespace avimor::ui
