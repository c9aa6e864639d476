// The Preferences sheet's pages (dialogs 130, 142 and 138), the New Application Name dialog (137)
// and the arrow pictures of the Applications page (139 and 140).
#pragma once

#include "resources/dialog_template.h"

namespace avimor::resources {

inline constexpr int IDD_PREFS_GENERAL = 130;
inline constexpr int IDD_NEW_APP_NAME = 137;
inline constexpr int IDD_PREFS_MENU = 138;
inline constexpr int IDB_ARROW_UP = 139;
inline constexpr int IDB_ARROW_DOWN = 140;
inline constexpr int IDD_PREFS_ARCHIVES = 142;

// The dialog manager's OK and Cancel.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// General page.
inline constexpr int IDC_EDITOR = 1008;
inline constexpr int IDC_BROWSE_EDITOR = 1009;
inline constexpr int IDC_ACFT_PIC_PREFIX = 1062;
inline constexpr int IDC_PANEL_PIC_PREFIX = 1063;
inline constexpr int IDC_SHUTDOWN = 1070;

// Applications page.
inline constexpr int IDC_APP_LIST = 1006;
inline constexpr int IDC_ADD_APP = 1007;
inline constexpr int IDC_REMOVE_APP = 1008;
inline constexpr int IDC_APP_UP = 1010;
inline constexpr int IDC_APP_DOWN = 1011;
inline constexpr int IDC_RENAME_APP = 1017;

// New Application Name dialog.
inline constexpr int IDC_NEW_APP_NAME = 1019;

// Archives page: each simulator's folder field and its Browse button.
inline constexpr int IDC_ARCHIVE_FS98 = 1034;
inline constexpr int IDC_BROWSE_FS98 = 1035;
inline constexpr int IDC_ARCHIVE_CFS = 1036;
inline constexpr int IDC_BROWSE_CFS = 1037;
inline constexpr int IDC_ARCHIVE_FS2K = 1038;
inline constexpr int IDC_BROWSE_FS2K = 1039;
inline constexpr int IDC_ARCHIVE_CFS2 = 1044;
inline constexpr int IDC_BROWSE_CFS2 = 1045;
inline constexpr int IDC_ARCHIVE_FS2002 = 1046;
inline constexpr int IDC_BROWSE_FS2002 = 1047;
inline constexpr int IDC_ARCHIVE_FS2004 = 1048;
inline constexpr int IDC_BROWSE_FS2004 = 1049;
inline constexpr int IDC_ARCHIVE_FSX = 1050;
inline constexpr int IDC_BROWSE_FSX = 1051;

const DialogTemplate& PrefsGeneralTemplate();
const DialogTemplate& PrefsArchivesTemplate();
const DialogTemplate& PrefsMenuTemplate();
const DialogTemplate& NewAppNameTemplate();

}  // namespace avimor::resources
