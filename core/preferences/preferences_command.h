// The Preferences command around its sheet: the pages' values copied in from the settings before
// the sheet opens, and on OK each value the user changed copied back and written to the store at
// once.
#pragma once

#include <filesystem>
#include <string>

#include "core/lists/aircraft_list.h"
#include "core/preferences/app_list_prefs.h"
#include "core/preferences/archive_prefs.h"
#include "core/preferences/general_prefs.h"
#include "core/settings/settings.h"
#include "core/settings/settings_registry.h"
#include "core/workspace.h"

namespace avimor {

// What the three pages of the sheet edit, each page's changed flags false to begin with.
struct PreferencesPages {
  GeneralPrefs general;
  AppListPrefs apps;
  ArchivePrefs archives;
};

// The copy-in, in the order General, Applications, Archives.
void CopyInPreferences(const Settings& settings, PreferencesPages& pages);

struct PreferencesOutcome {
  // The application list was replaced: the Applications menu is to be rebuilt from the settings.
  bool appListChanged = false;
  // Every value was written to the store. When one was not, the settings still hold every
  // change until Avimor ends.
  bool saved = true;
};

// The message when the store could not take the changes (a full disk, a file that cannot be
// replaced).
std::string PreferencesNotSavedText(const std::filesystem::path& file);

// The OK steps, in this order: "Editor" when changed; "AcftPic" and "PanelPic" when changed or
// defaulted at load; "ShutdownStatus" when clicked; the whole application list when it changed
// (the Menu key deleted and written again, the menu's separator asked for); then each changed
// archive folder of an installed simulator, created, written and, for the current simulator, made
// current with the mothballed list read again from it. Nothing is validated; a failed write
// does not stop the rest.
PreferencesOutcome ApplyPreferences(const PreferencesPages& pages, Workspace& workspace,
                                    SettingsRegistry& user, AircraftList& mothballed);

}  // namespace avimor
