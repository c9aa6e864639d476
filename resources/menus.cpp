#include "resources/menus.h"

#include <array>

#include "core/simulators/per_sim.h"
#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

constexpr MenuItemTemplate kSeparator = {0, {}, kMenuSeparator};

constexpr auto kFile = std::to_array<MenuItemTemplate>({
    {ID_FILE_INSTALL, "&Install Aircraft...", 0},
    {ID_FILE_PREFIX, "Wine &Prefix", kMenuSubmenu},
    kSeparator,
    {ID_APP_EXIT, "E&xit", 0},
});

// The prefixes found are listed above these when the submenu opens.
constexpr auto kWinePrefix = std::to_array<MenuItemTemplate>({
    {ID_FILE_PREFIX_OTHER, "&Other Prefix...", 0},
});

// In SimId order.
constexpr auto kViewSimulators = PerSim<MenuItemTemplate>({
    {ID_VIEW_FS98, "&Flight Simulator 98", kMenuGrayed},
    {ID_VIEW_CFS, "&Combat Flight Simulator", kMenuGrayed},
    {ID_VIEW_FS2K, "Flight Simulator &2000", kMenuGrayed},
    {ID_VIEW_CFS2, "C&ombat Flight Simulator 2", kMenuGrayed},
    {ID_VIEW_FS2002, "F&light Simulator 2002", kMenuGrayed},
    {ID_VIEW_FS2004, "Flight Simulator 200&4", kMenuGrayed},
    {ID_VIEW_FSX, "Flight Simulator &X", kMenuGrayed},
});

constexpr auto kView =
    Joined(kViewSimulators, std::to_array<MenuItemTemplate>({
                                kSeparator,
                                {ID_VIEW_REFRESH, "&Refresh", 0},
                                {ID_VIEW_SHOWCSL, "Show CSL &Library", kMenuGrayed | kMenuCheckItem},
                                {ID_VIEW_SHOWMULTIPLE, "Show &Multiple Aircraft", kMenuCheckItem},
                                {ID_VIEW_SHOWSIZES, "Show Si&zes", kMenuCheckItem},
                                kSeparator,
                                // The framework keeps these two checked while their bar is shown.
                                {ID_VIEW_TOOLBAR, "&Toolbar", kMenuCheckItem | kMenuChecked},
                                {ID_VIEW_STATUS_BAR, "&Status Bar", kMenuCheckItem | kMenuChecked},
                            }));

constexpr auto kTools = std::to_array<MenuItemTemplate>({
    {ID_TOOLS_PREFERENCES, "&Preferences", 0},
    kSeparator,
    {ID_TOOLS_EDITCFG, "&Edit aircraft.cfg", kMenuGrayed},
    {ID_TOOLS_CHECK, "&Check Aircraft...", 0},
});

// In SimId order.
constexpr auto kApplications = PerSim<MenuItemTemplate>({
    {ID_APPS_FS98, "Start &Flight Simulator 98", 0},
    {ID_APPS_CFS, "Start &Combat Flight Simulator", 0},
    {ID_APPS_FS2K, "Start Flight Simulator &2000", 0},
    {ID_APPS_CFS2, "Start C&ombat Flight Simulator 2", 0},
    {ID_APPS_FS2002, "Start F&light Simulator 2002", 0},
    {ID_APPS_FS2004, "Start Flight Simulator 200&4", 0},
    {ID_APPS_FSX, "Start Flight Simulator &X", 0},
});

constexpr auto kHelp = std::to_array<MenuItemTemplate>({
    {ID_HELP_TOPICS, "&Help Topics", 0},
    kSeparator,
    {ID_APP_ABOUT, "&About Avimor...", 0},
});

constexpr auto kMenuBar = std::to_array<PopupTemplate>({
    {"&File", kFile},
    {"&View", kView},
    {"&Tools", kTools},
    {"&Applications", kApplications},
    {"&Help", kHelp},
});

}  // namespace

std::span<const PopupTemplate> MainMenu() {
  return kMenuBar;
}

std::span<const MenuItemTemplate> Submenu(int id) {
  return id == ID_FILE_PREFIX ? std::span<const MenuItemTemplate>(kWinePrefix)
                              : std::span<const MenuItemTemplate>();
}

}  // namespace avimor::resources
