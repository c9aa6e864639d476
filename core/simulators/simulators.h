// Which simulators are installed, where their aircraft live, and which one is current.
#pragma once

#include "core/settings/settings.h"
#include "core/settings/settings_registry.h"
#include "platform/paths/paths.h"

namespace avimor {

// Fills every simulator's executable path and installed flag from the installers' keys, read
// through a registry object rooted at the machine-wide hive. A simulator whose key or value is
// missing, or not a string, is not installed and keeps its executable path. FSX is also found by
// the Steam Edition's key, which counts only when the boxed FSX's key holds no folder.
void DiscoverSimulators(Settings& settings, const SettingsRegistry& machine);

// Each simulator's aircraft folder: its executable's folder followed by "Aircraft\" (FSX's
// "SimObjects\Airplanes\"); a simulator that is not installed gets that folder name alone.
void DeriveAircraftFolders(Settings& settings);

// Each installed simulator's aircraft roots after its main one (m_MoreAircraftFolders): for FSX
// "SimObjects\Rotorcraft\" and the folders holding aircraft that its fsx.cfg in the prefix names;
// none for the others. Run after DeriveAircraftFolders.
void FindMoreAircraftFolders(Settings& settings, const platform::DriveMap& drives);

// Copies the simulator's paths into m_Cur and makes it current.
void SelectCurrentSim(Settings& settings, SimId id);

// The simulator to start with when none is stored: the first installed one in the order
// FSX, FS2004, FS2002, CFS2, FS2K, FS98, CFS; FS98 when none is installed.
SimId FirstStartSim(const Settings& settings);

}  // namespace avimor
