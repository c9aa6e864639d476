// The Panels dialog and the gauges dialog: their templates, control ids and texts.
#pragma once

#include <string_view>

#include "resources/dialog_template.h"

namespace avimor::resources {

inline constexpr int IDD_PANELS = 141;
inline constexpr int IDD_GAUGES = 146;

inline constexpr int IDOK = 1;
// The Panels dialog's Edit button shares its id with the main form's (IDC_BUTTON_EDIT, 1022).
inline constexpr int IDC_PANEL_LIST = 1025;
inline constexpr int IDC_PANEL_PICTURE_AREA = 1027;
inline constexpr int IDC_CURRENT_PANEL = 1029;
inline constexpr int IDC_SHOW_GAUGES = 1030;
inline constexpr int IDC_GAUGE_LIST = 1055;
inline constexpr int IDC_FILE_COMMENTS = 1056;
inline constexpr int IDC_SELECTED_AIRCRAFT = 1057;
inline constexpr int IDC_ASSIGN = 1059;
inline constexpr int IDC_RESTORE_PREVIOUS = 1060;
inline constexpr int IDC_BACKUP_CURRENT = 1061;

// "Gauges - " followed by the panel name replaces the template's caption when the dialog opens.
inline constexpr std::string_view kGaugesCaptionPrefix = "Gauges - ";

const DialogTemplate& PanelsDialogTemplate();
const DialogTemplate& GaugesDialogTemplate();

}  // namespace avimor::resources
