// What the current simulator already holds of a download, told in the install dialog before the
// user chooses: Install refuses an aircraft folder or archive that is there, and keeps a gauge.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/install/download_contents.h"
#include "core/settings/settings.h"
#include "platform/paths/paths.h"

namespace avimor {

// One sentence per aircraft of the download (that can be installed) whose folder one of the
// simulator's aircraft roots holds (`aircraftRoots` on this machine, the main one first), or whose
// archive the archive folder holds, in any capitals; then one per gauge the Gauges folder beside the
// main root holds. In the download's order.
std::vector<std::string> AlreadyThere(const DownloadContents& contents,
                                      const std::vector<std::filesystem::path>& aircraftRoots,
                                      const std::filesystem::path& archiveFolder);

// The simulator's aircraft roots on this machine, the main one first.
std::vector<std::filesystem::path> HostAircraftRoots(const platform::DriveMap& drives, const SimPaths& sim);

}  // namespace avimor
