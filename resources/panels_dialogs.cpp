// Dialogs 141 (Panels) and 146 (the gauges of a panel).
#include <array>

#include "resources/panels_resources.h"
#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

constexpr unsigned kScrolledList = kStyleVScroll | kStyleHScroll;

// In template order, which is also the order Tab goes through the controls.
constexpr auto kPanelsControls = std::to_array<ControlTemplate>({
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "Selected Aircraft", 7, 7, 132, 28, 0},
    {ControlKind::kEdit, IDC_SELECTED_AIRCRAFT, "IDC_SELECTED_AIRCRAFT", "", 13, 16, 120, 14, kStyleReadOnly},
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "Available Panels", 7, 36, 132, 159, 0},
    {ControlKind::kListBox, IDC_PANEL_LIST, "IDC_PANEL_LIST", "", 13, 47, 120, 141,
     kStyleSorted | kScrolledList},
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "Current Panel", 144, 7, 166, 137, 0},
    {ControlKind::kPicture, IDC_PANEL_PICTURE_AREA, "IDC_PANEL_PICTURE_AREA", "", 150, 16, 154, 90,
     kStyleSunkenEdge},
    {ControlKind::kEdit, IDC_CURRENT_PANEL, "IDC_CURRENT_PANEL", "", 150, 109, 154, 14, kStyleReadOnly},
    {ControlKind::kPushButton, IDC_SHOW_GAUGES, "IDC_SHOW_GAUGES", "Show Gauges", 150, 126, 77, 14,
     kStyleDisabled},
    {ControlKind::kPushButton, IDC_BUTTON_EDIT, "IDC_BUTTON_EDIT", "Edit", 227, 126, 77, 14, kStyleDisabled},
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "Assign Panel", 144, 145, 166, 50, 0},
    {ControlKind::kPushButton, IDC_ASSIGN, "IDC_ASSIGN", "ASSIGN", 149, 156, 154, 14, 0},
    {ControlKind::kCheckBox, IDC_BACKUP_CURRENT, "IDC_BACKUP_CURRENT", "Backup Current", 149, 176, 73, 10, 0},
    {ControlKind::kPushButton, IDC_RESTORE_PREVIOUS, "IDC_RESTORE_PREVIOUS", "Restore Previous", 226, 174, 77,
     14, kStyleDisabled},
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "File Comments", 7, 196, 303, 47, 0},
    {ControlKind::kListBox, IDC_FILE_COMMENTS, "IDC_FILE_COMMENTS", "", 13, 205, 291, 33,
     kStyleNoSelection | kScrolledList},
    {ControlKind::kPushButton, IDOK, "IDOK", "OK", 260, 247, 50, 14, kStyleDefaultButton},
});

// A plain sorted list: with no horizontal scroll bar it never shows an extent.
constexpr auto kGaugesControls = std::to_array<ControlTemplate>({
    {ControlKind::kListBox, IDC_GAUGE_LIST, "IDC_GAUGE_LIST", "", 7, 7, 172, 142,
     kStyleSorted | kStyleVScroll},
    {ControlKind::kPushButton, IDOK, "IDOK", "OK", 68, 156, 50, 14, kStyleDefaultButton},
});

constexpr DialogTemplate kPanelsDialog = {
    IDD_PANELS, "Panels", 317, 269, "MS Sans Serif", 8, false, kPanelsControls,
};
constexpr DialogTemplate kGaugesDialog = {
    IDD_GAUGES, "Selected Panel's Gauges", 186, 177, "MS Sans Serif", 8, false, kGaugesControls,
};

}  // namespace

const DialogTemplate& PanelsDialogTemplate() {
  return kPanelsDialog;
}

const DialogTemplate& GaugesDialogTemplate() {
  return kGaugesDialog;
}

}  // namespace avimor::resources
