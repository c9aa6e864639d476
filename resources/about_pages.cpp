// Dialogs 133, 131 and 132: the pages of the About sheet.
#include <array>

#include "resources/about_resources.h"
#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

constexpr auto kAboutControls = std::to_array<ControlTemplate>({
    {ControlKind::kStatic, IDC_PICTURE_FRAME, "IDC_PICTURE_FRAME", "", 7, 7, 207, 71, kStyleEtchedFrame},
    {ControlKind::kStatic, IDC_VERSION, "IDC_VERSION", "", 65, 86, 91, 8, kStyleCentered},
    {ControlKind::kStatic, IDC_STATIC, "IDC_STATIC", "Aircraft Manager", 83, 100, 55, 8, 0},
    {ControlKind::kStatic, IDC_STATIC, "IDC_STATIC", "for Microsoft Flight Simulator", 66, 114, 89, 8, 0},
    {ControlKind::kStatic, IDC_STATIC, "IDC_STATIC", "and Combat Flight Simulator.", 65, 128, 90, 8, 0},
    {ControlKind::kStatic, IDC_STATIC, "IDC_STATIC", kAvimorCopyright, 52, 142, 115, 8, 0},
});

constexpr auto kContactControls = std::to_array<ControlTemplate>({
    {ControlKind::kStatic, IDC_STATIC, "IDC_STATIC", "You can visit the Avimor web page:", 7, 23, 207, 10, 0},
    {ControlKind::kStatic, IDC_WEB_LINK, "IDC_WEB_LINK", kWebPageAddress, 7, 50, 110, 8, 0},
    {ControlKind::kStatic, IDC_STATIC, "IDC_STATIC", " for information and updates or", 7, 75, 98, 8, 0},
    {ControlKind::kStatic, IDC_MAIL_LINK, "IDC_MAIL_LINK", "email the author", 7, 100, 176, 10, 0},
    {ControlKind::kStatic, IDC_STATIC, "IDC_STATIC",
     "with comments and suggestions for improvements or new features.", 7, 127, 209, 8, 0},
});

// Lines are appended in the order given, so the list keeps no order of its own.
constexpr auto kCreditsControls = std::to_array<ControlTemplate>({
    {ControlKind::kListBox, IDC_CREDITS, "IDC_CREDITS", "", 7, 7, 207, 143, kStyleVScroll},
});

constexpr DialogTemplate kAboutPage = {
    IDD_ABOUT_AVIMOR, "About Avimor", 221, 157, "MS Sans Serif", 8, false, kAboutControls,
};
constexpr DialogTemplate kContactPage = {
    IDD_ABOUT_CONTACT, "Contact", 223, 157, "MS Sans Serif", 8, false, kContactControls,
};
constexpr DialogTemplate kCreditsPage = {
    IDD_ABOUT_CREDITS, "Credits", 221, 157, "MS Sans Serif", 8, false, kCreditsControls,
};

}  // namespace

const DialogTemplate& AboutPageTemplate() {
  return kAboutPage;
}

const DialogTemplate& ContactPageTemplate() {
  return kContactPage;
}

const DialogTemplate& CreditsPageTemplate() {
  return kCreditsPage;
}

}  // namespace avimor::resources
