// Dialogs 130, 137, 138 and 142.
#include "resources/preferences_dialogs.h"

#include <array>

#include "core/simulators/per_sim.h"
#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

using enum ControlKind;

constexpr auto kGeneralControls = std::to_array<ControlTemplate>({
    {kGroupBox, IDC_STATIC, "IDC_STATIC", "Configuration File Editor", 7, 7, 257, 36, 0},
    {kEdit, IDC_EDITOR, "IDC_EDITOR", "", 14, 20, 190, 14, 0},
    {kPushButton, IDC_BROWSE_EDITOR, "IDC_BROWSE_EDITOR", "Browse", 210, 20, 47, 14, 0},
    {kGroupBox, IDC_STATIC, "IDC_STATIC", "Aircraft Picture Prefix", 7, 49, 125, 34, 0},
    {kEdit, IDC_ACFT_PIC_PREFIX, "IDC_ACFT_PIC_PREFIX", "", 14, 62, 111, 14, 0},
    {kGroupBox, IDC_STATIC, "IDC_STATIC", "Panel Picture Prefix", 139, 49, 125, 34, 0},
    {kEdit, IDC_PANEL_PIC_PREFIX, "IDC_PANEL_PIC_PREFIX", "", 146, 62, 111, 14, 0},
    {kGroupBox, IDC_STATIC, "IDC_STATIC", "Options", 7, 89, 257, 30, 0},
    {kCheckBox, IDC_SHUTDOWN, "IDC_SHUTDOWN", "Shutdown Avimor when a simulator is run.", 14, 102, 243, 10,
     0},
});

// Rows of a group box, a folder field and a Browse button, one per simulator; every field
// and button starts disabled, the page enables those of the installed simulators.
struct ArchiveRow {
  std::string_view group;
  int field;
  std::string_view fieldName;
  int browse;
  std::string_view browseName;
};

constexpr int kArchiveRowHeight = 31;

constexpr std::array<ControlTemplate, 3 * kSimCount> ArchiveControls(
    const std::array<ArchiveRow, kSimCount>& rows) {
  std::array<ControlTemplate, 3 * kSimCount> controls{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int y = 4 + kArchiveRowHeight * static_cast<int>(i);
    controls[3 * i] = {kGroupBox, IDC_STATIC, "IDC_STATIC", rows[i].group, 7, y, 257, 30, 0};
    controls[3 * i + 1] = {kEdit, rows[i].field, rows[i].fieldName, "", 14, y + 12, 190, 13, kStyleDisabled};
    controls[3 * i + 2] = {kPushButton, rows[i].browse, rows[i].browseName, "Browse", 210, y + 11, 47,
                           14,          kStyleDisabled};
  }
  return controls;
}

// In SimId order.
constexpr auto kArchiveControls = ArchiveControls(PerSim<ArchiveRow>({
    {"FS98 Aircraft Archive", IDC_ARCHIVE_FS98, "IDC_ARCHIVE_FS98", IDC_BROWSE_FS98, "IDC_BROWSE_FS98"},
    {"CFS Aircraft Archive", IDC_ARCHIVE_CFS, "IDC_ARCHIVE_CFS", IDC_BROWSE_CFS, "IDC_BROWSE_CFS"},
    {"FS2K Aircraft Archive", IDC_ARCHIVE_FS2K, "IDC_ARCHIVE_FS2K", IDC_BROWSE_FS2K, "IDC_BROWSE_FS2K"},
    {"CFS2 Aircraft Archive", IDC_ARCHIVE_CFS2, "IDC_ARCHIVE_CFS2", IDC_BROWSE_CFS2, "IDC_BROWSE_CFS2"},
    {"FS2002 Aircraft Archive", IDC_ARCHIVE_FS2002, "IDC_ARCHIVE_FS2002", IDC_BROWSE_FS2002,
     "IDC_BROWSE_FS2002"},
    {"FS2004 Aircraft Archive", IDC_ARCHIVE_FS2004, "IDC_ARCHIVE_FS2004", IDC_BROWSE_FS2004,
     "IDC_BROWSE_FS2004"},
    {"FSX Aircraft Archive", IDC_ARCHIVE_FSX, "IDC_ARCHIVE_FSX", IDC_BROWSE_FSX, "IDC_BROWSE_FSX"},
}));
// Room for every row and the margin below the last.
constexpr int kArchivesPageHeight = 4 + kArchiveRowHeight * kSimCount + 5;

// The arrow buttons are 10 by 37 units, the 15 by 60 pixels of their pictures at 96 dpi.
constexpr auto kMenuControls = std::to_array<ControlTemplate>({
    {kGroupBox, IDC_STATIC, "IDC_STATIC", "Applications", 7, 7, 257, 140, 0},
    {kListBox, IDC_APP_LIST, "IDC_APP_LIST", "", 14, 19, 170, 121, kStyleVScroll},
    {kPushButton, IDC_ADD_APP, "IDC_ADD_APP", "Add", 191, 19, 50, 14, 0},
    {kPushButton, IDC_REMOVE_APP, "IDC_REMOVE_APP", "Remove", 191, 37, 50, 14, kStyleDisabled},
    {kPushButton, IDC_RENAME_APP, "IDC_RENAME_APP", "Rename", 191, 55, 50, 14, kStyleDisabled},
    {kPushButton, IDC_APP_UP, "IDC_APP_UP", "UP", 248, 19, 10, 37, kStyleDisabled},
    {kPushButton, IDC_APP_DOWN, "IDC_APP_DOWN", "DN", 248, 60, 10, 37, kStyleDisabled},
});

constexpr auto kNewAppNameControls = std::to_array<ControlTemplate>({
    {kEdit, IDC_NEW_APP_NAME, "IDC_NEW_APP_NAME", "", 7, 7, 172, 14, 0},
    {kPushButton, IDOK, "IDOK", "OK", 75, 26, 50, 14, kStyleDefaultButton},
    {kPushButton, IDCANCEL, "IDCANCEL", "Cancel", 129, 26, 50, 14, 0},
});

constexpr DialogTemplate kGeneral = {IDD_PREFS_GENERAL, "General", 271,   154,
                                     "MS Sans Serif",   8,         false, kGeneralControls};
constexpr DialogTemplate kArchives = {IDD_PREFS_ARCHIVES, "Archives", 271,   kArchivesPageHeight,
                                      "MS Sans Serif",    8,          false, kArchiveControls};
constexpr DialogTemplate kMenu = {IDD_PREFS_MENU, "Applications", 271, 154, "MS Sans Serif", 8,
                                  false,          kMenuControls};
constexpr DialogTemplate kNewAppName = {
    IDD_NEW_APP_NAME, "New Application Name", 186, 47, "MS Sans Serif", 8, false, kNewAppNameControls};

}  // namespace

const DialogTemplate& PrefsGeneralTemplate() {
  return kGeneral;
}

const DialogTemplate& PrefsArchivesTemplate() {
  return kArchives;
}

const DialogTemplate& PrefsMenuTemplate() {
  return kMenu;
}

const DialogTemplate& NewAppNameTemplate() {
  return kNewAppName;
}

}  // namespace avimor::resources
