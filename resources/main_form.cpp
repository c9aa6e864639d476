// Dialog 101: the main view's form.
#include <array>

#include "resources/dialog_template.h"
#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

constexpr unsigned kListStyle = kStyleSorted | kStyleVScroll | kStyleHScroll;

constexpr auto kControls = std::to_array<ControlTemplate>({
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "Available Aircraft", 7, 8, 156, 260, 0},
    {ControlKind::kListBox, IDC_AVAILABLE, "IDC_AVAILABLE", "", 16, 19, 138, 241, kListStyle},
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "Mothballed Aircraft", 325, 8, 156, 260, 0},
    {ControlKind::kListBox, IDC_MOTHBALLED, "IDC_MOTHBALLED", "", 333, 19, 138, 241, kListStyle},
    {ControlKind::kPicture, IDC_ACFT_PICTURE, "IDC_ACFT_PICTURE", "", 167, 12, 154, 90, kStyleSunkenEdge},
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "Storage", 167, 103, 154, 37, 0},
    {ControlKind::kPushButton, IDC_BUTTON_MOTHBALL, "IDC_BUTTON_MOTHBALL", "Mothball", 178, 117, 50, 14,
     kStyleDisabled},
    {ControlKind::kPushButton, IDC_BUTTON_ROLLOUT, "IDC_BUTTON_ROLLOUT", "Roll Out", 261, 117, 50, 14,
     kStyleDisabled},
    {ControlKind::kGroupBox, IDC_STATIC, "IDC_STATIC", "Maintenance", 167, 140, 154, 34, 0},
    {ControlKind::kPushButton, IDC_BUTTON_EDIT, "IDC_BUTTON_EDIT", "Edit", 178, 153, 50, 14, kStyleDisabled},
    {ControlKind::kPushButton, IDC_PANELS, "IDC_PANELS", "Panels", 261, 153, 50, 14, kStyleDisabled},
    {ControlKind::kPicture, IDC_PANEL_PICTURE, "IDC_PANEL_PICTURE", "", 167, 178, 154, 90, kStyleSunkenEdge},
});

constexpr DialogTemplate kMainForm = {
    IDD_AVIMOR_FORM, "", 488, 309, "MS Sans Serif", 8, true, kControls,
};

}  // namespace

const DialogTemplate& MainFormTemplate() {
  return kMainForm;
}

}  // namespace avimor::resources
