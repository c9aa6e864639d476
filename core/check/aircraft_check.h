// The aircraft check: everything in a simulator's aircraft folder and archive folder that would
// trouble the simulator or Avimor. It only reads: nothing is changed, created or deleted.
#pragma once

#include <filesystem>
#include <vector>

#include "core/check/finding.h"
#include "core/settings/settings.h"
#include "platform/paths/paths.h"

namespace avimor {

// The findings of the aircraft folders: each folder's configuration file, titles and panel alias,
// and the files Mothball would meet. Root by root, folder by folder in listing order, then one
// finding for each title that two folders of the root share.
std::vector<Finding> CheckAircraftFolders(const platform::DriveMap& drives, const SimPaths& sim);

// The findings of the archive folder: archives that cannot be read whole or lack their aircraft's
// configuration entry, archive names differing only in capitals, unfinished work.
std::vector<Finding> CheckArchives(const std::filesystem::path& archiveFolder);

// Both, for the simulator's folders: the aircraft folders' findings first.
std::vector<Finding> CheckAircraft(const platform::DriveMap& drives, const SimPaths& sim);

}  // namespace avimor
