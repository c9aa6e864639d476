#include "resources/string_table.h"

#include <algorithm>
#include <array>

#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

struct StringEntry {
  int id;
  std::string_view text;
};

// In id order, so a lookup is a binary search.
constexpr std::array kStrings = std::to_array<StringEntry>({
    {IDS_VERSION, "0.7 Beta"},
    {IDR_MAINFRAME, "Avimor\n\nAvimor\n\n\nAvimor.Document\nAvimor Document"},
    {ID_TOOLS_PREFERENCES, "Open preferences dialogue\nPreferences"},
    {ID_START_CFS, "Start Combat Flight Simulator\nStart Combat Flight Simulator"},
    {ID_TOOLS_EDITCFG, "Edit the aircraft.cfg file of the currently selected aircraft\nEdit aircraft.cfg"},
    {ID_VIEW_REFRESH, "Refresh aircraft lists\nRefresh aircraft lists"},
    {ID_VIEW_CFS, "List Combat Flight Simulator aircraft\nList Combat Flight Simulator aircraft"},
    {ID_VIEW_SHOWMULTIPLE,
     "Show multiple aircraft in the same aircraft.cfg file\nShow multiple aircraft in the same aircraft.cfg "
     "file"},
    {ID_VIEW_SHOWCSL, "Show CSL library aircraft\nShow CSL library aircraft"},
    {ID_START_FS2K, "Start Flight Simulator 2000\nStart Flight Simulator 2000"},
    {ID_VIEW_FS98, "List Flight Simulator 98 aircraft\nList Flight Simulator 98 aircraft"},
    {ID_VIEW_FS2K, "List Flight Simulator 2000 aircraft\nList Flight Simulator 2000 aircraft"},
    {ID_START_FS98, "Start Flight Simulator 98\nStart Flight Simulator 98"},
    {ID_VIEW_CFS2, "List Combat Flight Simulator 2 aircraft\nList Combat Flight Simulator 2 aircraft"},
    {ID_START_FS2002, "Start Flight Simulator 2002\nStart Flight Simulator 2002"},
    {ID_START_CFS2, "Start Combat Flight Simulator 2\nStart Combat Flight Simulator 2"},
    {ID_VIEW_FS2002, "List Flight Simulator 2002 aircraft\nList Flight Simulator 2002 aircraft"},
    {ID_FILE_INSTALL, "Install the aircraft and gauges of downloaded archives or folders\nInstall Aircraft"},
    {ID_VIEW_SHOWSIZES, "Show the size of each aircraft in the lists\nShow sizes"},
    {ID_TOOLS_CHECK,
     "Check the aircraft and archives for what would trouble the simulator or Avimor\nCheck Aircraft"},
    {ID_FILE_PREFIX, "Work on the simulators of another Wine prefix\nWine Prefix"},
    {ID_FILE_PREFIX_OTHER, "Choose the folder of a Wine prefix to work on\nOther Prefix"},
    {ID_VIEW_FS2004, "List Flight Simulator 2004 aircraft\nList Flight Simulator 2004 aircraft"},
    {ID_START_FS2004, "Start Flight Simulator 2004\nStart Flight Simulator 2004"},
    {ID_VIEW_FSX, "List Flight Simulator X aircraft\nList Flight Simulator X aircraft"},
    {ID_START_FSX, "Start Flight Simulator X\nStart Flight Simulator X"},
    {AFX_IDS_APP_TITLE, "Avimor"},
    {AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
    {AFX_IDS_HELPMODEMESSAGE, "Select an object on which to get Help"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout Avimor"},
    {ID_APP_EXIT, "Quit the application\nExit"},
    {ID_HELP_INDEX, "List Help topics\nHelp Topics"},
    {ID_HELP_FINDER, "List Help topics\nHelp Topics"},
    {ID_HELP_USING, "Display instructions about how to use help\nHelp"},
    {ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp"},
    {ID_HELP, "Display help for current task or command\nHelp"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
});

// In rising order, and no two strings with one id: the lookup finds one by halving.
static_assert(std::ranges::adjacent_find(kStrings, std::ranges::greater_equal{}, &StringEntry::id) ==
              kStrings.end());

}  // namespace

std::string_view LoadString(int id) {
  const auto found = std::ranges::lower_bound(kStrings, id, {}, &StringEntry::id);
  return found != kStrings.end() && found->id == id ? found->text : std::string_view();
}

std::string_view CommandPrompt(int commandId) {
  const std::string_view text = LoadString(commandId);
  return text.substr(0, text.find('\n'));
}

std::string_view CommandTooltip(int commandId) {
  const std::string_view text = LoadString(commandId);
  const auto lineFeed = text.find('\n');
  return lineFeed == std::string_view::npos ? std::string_view() : text.substr(lineFeed + 1);
}

}  // namespace avimor::resources
