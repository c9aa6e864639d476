// Where the current simulator's lists come from on this machine, for a window that follows the
// changes made there outside Avimor.
#pragma once

#include <filesystem>
#include <vector>

#include "core/settings/settings.h"
#include "platform/paths/paths.h"

namespace avimor {

struct WatchedPaths {
  // Watched for entries added, removed or renamed.
  std::vector<std::filesystem::path> folders;
  // Watched for their contents changing as well.
  std::vector<std::filesystem::path> files;

  friend bool operator==(const WatchedPaths&, const WatchedPaths&) = default;
};

// The main aircraft root and the archive folder first, then the other aircraft roots, then every
// folder in each root (so that the files copied into a new aircraft folder after the folder itself
// are seen), the
// aircraft.cfg (or aircraft.csl) of each (so that an edit saved in place is seen; one file watch
// per aircraft, one look-up each) and every ".zip" file in the archive folder (so that an archive
// is seen again once it has been copied in whole). A folder that does not exist yet is watched through the
// nearest folder above it that does, so that its coming is seen. Avimor's own work files (".avimor-" names)
// are left out. Nothing for a folder that is not set.
WatchedPaths PathsToWatch(const SimPaths& current, const platform::DriveMap& drives);

}  // namespace avimor
