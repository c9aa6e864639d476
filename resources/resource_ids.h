// The numbers of Avimor's resources: dialogs, controls, commands, strings and pictures.
#pragma once

namespace avimor::resources {

// The main frame's menu, toolbar, icon and document strings share this number.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDD_AVIMOR_FORM = 101;
inline constexpr int IDB_DEFAULT_PICTURE = 135;
inline constexpr int IDS_VERSION = 99;

// Controls of the main form; group boxes and labels have no id of their own.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDC_BUTTON_ROLLOUT = 1000;
inline constexpr int IDC_BUTTON_MOTHBALL = 1001;
inline constexpr int IDC_AVAILABLE = 1002;
inline constexpr int IDC_MOTHBALLED = 1003;
inline constexpr int IDC_ACFT_PICTURE = 1012;
inline constexpr int IDC_BUTTON_EDIT = 1022;
inline constexpr int IDC_PANELS = 1023;
inline constexpr int IDC_PANEL_PICTURE = 1024;

// Commands of the menu bar and the toolbar.
inline constexpr int ID_TOOLS_PREFERENCES = 32773;
inline constexpr int ID_FILE_INSTALL = 32830;
inline constexpr int ID_START_CFS = 32788;
inline constexpr int ID_TOOLS_EDITCFG = 32789;
inline constexpr int ID_VIEW_REFRESH = 32790;
inline constexpr int ID_VIEW_CFS = 32792;
inline constexpr int ID_VIEW_SHOWMULTIPLE = 32794;
inline constexpr int ID_VIEW_SHOWCSL = 32795;
inline constexpr int ID_START_FS2K = 32800;
inline constexpr int ID_VIEW_FS98 = 32802;
inline constexpr int ID_VIEW_FS2K = 32803;
inline constexpr int ID_START_FS98 = 32804;
inline constexpr int ID_HELP_TOPICS = 32806;
inline constexpr int ID_VIEW_CFS2 = 32814;
inline constexpr int ID_START_FS2002 = 32815;
inline constexpr int ID_START_CFS2 = 32816;
inline constexpr int ID_VIEW_FS2002 = 32817;
inline constexpr int ID_APPS_FS98 = 32818;
inline constexpr int ID_APPS_CFS = 32819;
inline constexpr int ID_APPS_FS2K = 32820;
inline constexpr int ID_APPS_CFS2 = 32821;
inline constexpr int ID_APPS_FS2002 = 32822;
inline constexpr int ID_TOOLS_CHECK = 32832;
inline constexpr int ID_FILE_PREFIX = 32833;
inline constexpr int ID_FILE_PREFIX_OTHER = 32834;
inline constexpr int ID_VIEW_SHOWSIZES = 32831;
inline constexpr int ID_VIEW_FS2004 = 32835;
inline constexpr int ID_START_FS2004 = 32836;
inline constexpr int ID_APPS_FS2004 = 32837;
inline constexpr int ID_VIEW_FSX = 32838;
inline constexpr int ID_START_FSX = 32839;
inline constexpr int ID_APPS_FSX = 32840;

// The framework's own commands and strings, with their usual numbers.
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int AFX_IDS_HELPMODEMESSAGE = 57346;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP_INDEX = 57666;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_HELP_USING = 57668;
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP = 57670;
inline constexpr int ID_DEFAULT_HELP = 57671;
inline constexpr int ID_INDICATOR_EXT = 59136;
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;
inline constexpr int ID_INDICATOR_OVR = 59140;
inline constexpr int ID_INDICATOR_REC = 59141;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

}  // namespace avimor::resources
