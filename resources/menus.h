// Menu 128, the main window's menu bar, as data.
#pragma once

#include <span>
#include <string_view>

namespace avimor::resources {

enum MenuItemFlag : unsigned {
  kMenuSeparator = 1u << 0,
  kMenuGrayed = 1u << 1,     // disabled until an update handler or the view enables it
  kMenuCheckItem = 1u << 2,  // shows a check mark that the program turns on and off
  kMenuChecked = 1u << 3,    // checked from the start
  kMenuSubmenu = 1u << 4,    // opens the submenu of its id (Submenu)
};

struct MenuItemTemplate {
  int id;  // 0 for a separator
  std::string_view text;
  unsigned flags;
};

struct PopupTemplate {
  std::string_view text;
  std::span<const MenuItemTemplate> items;
};

// The popups of the menu bar in order; the Applications popup is at kApplicationsPopup.
std::span<const PopupTemplate> MainMenu();
inline constexpr int kApplicationsPopup = 3;

// The fixed items of the submenu that a kMenuSubmenu item opens; empty for another id.
std::span<const MenuItemTemplate> Submenu(int id);

}  // namespace avimor::resources
