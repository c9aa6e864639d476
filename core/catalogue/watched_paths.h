// Where the current simulator's lists come from on this machine, for a window that follows the
// changes made there outside Avimor.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "platform/paths/paths.h"

namespace avimor {

struct WatchedPaths {
  // Watched for entries added, removed, renamed or written: a file saved in place or copied in
  // whole is seen through its folder.
  std::vector<std::filesystem::path> folders;
  // Watched on their own for their contents changing, for a file whose folder is not watched.
  std::vector<std::filesystem::path> files;
  // Folders in `within`, by name, watched as `folders` are: the many aircraft folders, kept as
  // names because a std::filesystem::path keeps a list of its components (six megabytes for ten
  // thousand). `within` is empty when there are none.
  std::filesystem::path within{};
  std::vector<std::string> subfolders{};
  // The folders in the aircraft roots after the main one (a simulator has few such roots and they
  // hold fewer aircraft), watched as `subfolders` are.
  std::vector<std::filesystem::path> rootSubfolders{};

  friend bool operator==(const WatchedPaths&, const WatchedPaths&) = default;
};

// The main aircraft root, the archive folder and the other aircraft roots as `folders`, and every
// folder in the main root as `subfolders` and in the others as `rootSubfolders` (so that the files copied
// into a new aircraft folder after the folder itself are seen, and an aircraft.cfg edited in place). The
// folders are read once, the aircraft folder's entries by their kind only: an archive or an aircraft.cfg
// written is seen through the folder it is in. A folder that does not exist yet is watched through the
// nearest folder above it that does, so that its coming is seen. Avimor's own work folders (".avimor-" names)
// are left out. Nothing for a folder that is not set.
WatchedPaths PathsToWatch(const SimPaths& current, const platform::DriveMap& drives);

}  // namespace avimor
