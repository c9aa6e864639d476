// Moving a folder's titles from one list to the other after Mothball or Roll Out.
#pragma once

#include <string>
#include <vector>

#include "core/lists/aircraft_list.h"

namespace avimor {

// For each of the first `count` titles: the first entry of `from` that begins with it (without
// regard to case) is deleted, and the title is added to `to`.
void MoveTitles(const std::vector<std::string>& titles, int count, AircraftList& from, AircraftList& to);

}  // namespace avimor
