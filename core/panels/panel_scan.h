// The Available Panels: every own panel under the current simulator's aircraft folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/paths/paths.h"

namespace avimor {

// Walks the folder tree under `aircraftFolder` (Windows form, ending with a backslash) depth
// first, each folder's entries in the order the file system gives them and each subfolder before
// the next entry, and gives the panel name (the folder relative to `aircraftFolder`, ending with
// a backslash) of every "panel.cfg" (any case) that is an own panel, in the order found. A
// panel.cfg that cannot be opened ends the walk of its folder; the walk goes on in the folder
// above. A symbolic link to a folder is never followed, so a link loop cannot trap the walk.
std::vector<std::string> ScanPanels(const platform::DriveMap& drives, std::string_view aircraftFolder);

}  // namespace avimor
