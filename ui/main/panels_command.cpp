// The main view's Panels button: the Panels dialog on the selected available aircraft, and the
// panel picture it leaves behind.
#include <algorithm>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/panels/panel_config.h"
#include "ui/dialogs/panels/panels_dlg.h"
#include "ui/main/avimor_view.h"
#include "ui/widgets/picture_control.h"
#include "ui/widgets/picture_display.h"

namespace avimor::ui {

void CAvimorView::OnPanels() {
  if (!SelectedTitleStillThere()) {
    return;
  }
  const std::string aircraftFolder =
      m_SelCfgPath.substr(0, m_SelCfgPath.size() - std::min(kTitleFileNameLength, m_SelCfgPath.size()));
  const std::string ownPanelFolder =
      OwnPanelFolder(aircraftFolder, PanelLineAt(m_Lookup.m_PanelLines, m_Lookup.m_SelTitleIndex));
  // Panels are named within the aircraft's own root, where its aliases point.
  const std::string simAircraftFolder = m_Lookup.m_AircraftRoot;
  CPanelsDlg dialog(this,
                    {m_Drives, m_Messages, m_Starter, m_Settings, simAircraftFolder, ownPanelFolder,
                     ResolvePanel(m_Drives, ownPanelFolder + std::string(kPanelCfgName), simAircraftFolder),
                     m_SelTitle, m_PanelBitmap, m_DefaultBitmap});
  dialog.DoModal();
  // Closed whichever way: the files it changed stay changed, and the view shows the panel
  // picture of the last assignment or restore.
  if (dialog.Assigned()) {
    m_PanelBitmap = dialog.AssignedPicture();
    DrawPicture(m_PanelBitmap, *m_PanelPicture);
  }
  update();
}

}  // namespace avimor::ui
