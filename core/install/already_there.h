// What the current simulator already holds of a download, told in the install dialog before the
// user chooses: Install refuses an aircraft folder or archive that is there, and keeps a gauge.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/install/download_contents.h"

namespace avimor {

// One sentence per aircraft of the download (that can be installed) whose folder the aircraft
// folder holds, or whose archive the archive folder holds, in any capitals; then one per gauge the
// Gauges folder beside the aircraft folder holds. In the download's order.
std::vector<std::string> AlreadyThere(const DownloadContents& contents,
                                      const std::filesystem::path& aircraftFolder,
                                      const std::filesystem::path& archiveFolder);

}  // namespace avimor
