// A simulator's aircraft roots: the main aircraft folder first, then the others it keeps aircraft
// in, and how an archive records the root its aircraft came from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"

namespace avimor {

// The folder of the simulator's executable, ending with a backslash; empty when the executable
// path has no folder.
std::string SimFolder(const SimPaths& sim);

// Every aircraft root of the simulator: m_AircraftFolder, then m_MoreAircraftFolders.
std::vector<std::string> AircraftRoots(const SimPaths& sim);

// True when two Windows-form folders are the same: ASCII letters in any capitals, a trailing
// backslash or none.
bool SameWindowsFolder(std::string_view a, std::string_view b);

// What an archive keeps of the root its aircraft came from: empty for the main root (as every
// archive written before there were several roots), else the root relative to the simulator's
// folder when it lies inside it ("SimObjects\Rotorcraft\"), else the whole Windows-form root.
std::string RootRecord(const SimPaths& sim, std::string_view root);

// The root a record names among the simulator's roots now; the main root when the record is
// empty or names none of them (the folder left the simulator's configuration since), so an
// aircraft always comes back where the simulator lists it.
std::string RootOfRecord(const SimPaths& sim, std::string_view record);

}  // namespace avimor
