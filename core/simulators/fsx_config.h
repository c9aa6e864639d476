// The aircraft folders Flight Simulator X's configuration file, fsx.cfg, adds to its own: the
// SimObjectPaths.N= lines of its [Main] section, each a folder relative to the simulator's folder
// or a whole Windows path. FSX keeps the file in the application data folder of the user, so in a
// Wine prefix in C:\users\<user>\AppData\Roaming\Microsoft\FSX\ (the Windows Vista and later
// layout Wine makes), or in C:\users\<user>\Application Data\Microsoft\FSX\ of older prefixes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths/paths.h"

namespace avimor {

// The values of the SimObjectPaths.N= lines of the [Main] section, in the order of N: names in
// any capitals, blanks around the name, the "=" and the value left out, a "//" comment after
// the value too. Nothing when the file cannot be read. The values keep their bytes.
std::vector<std::string> ReadSimObjectPaths(const std::filesystem::path& fsxCfg);

// The Windows-form folder, ending with a backslash, that a SimObjectPaths value names: a value
// with a drive letter ("D:\Addons") as it is, one beginning with a backslash on the drive of the
// simulator's folder, any other inside `simFolder`. A value that is not UTF-8 is read as
// Windows-1252, the code page FSX writes the file in. Empty for an empty value or a network path
// ("\\server\share"), which Avimor cannot reach through the prefix's drives.
std::string SimObjectFolder(std::string_view simFolder, std::string_view value);

// True when the folder holds aircraft: at least one of its folders has an aircraft.cfg (in any
// capitals). FSX's other SimObjects folders (Boats, GroundVehicles, Animals, Misc) describe their
// objects in sim.cfg files, so they hold none.
bool HoldsAircraft(const platform::DriveMap& drives, std::string_view folder);

// The prefix's fsx.cfg: the first of Microsoft\FSX\fsx.cfg, then Microsoft\FSX-SE\fsx.cfg (the
// Steam Edition's when it is installed beside the boxed one), in AppData\Roaming and then in
// Application Data, of each folder of C:\users in name order. Empty when there is none.
std::filesystem::path FindFsxConfig(const platform::DriveMap& drives);

// The roots after `mainRoot`: each of `defaults` (inside `simFolder`, kept whether or not it
// exists, as the main root is), then the folders the configuration file names that exist and
// hold aircraft, each once, none the same as the main root.
std::vector<std::string> MoreAircraftFolders(const platform::DriveMap& drives, std::string_view simFolder,
                                             std::string_view mainRoot,
                                             const std::vector<std::string_view>& defaults,
                                             const std::vector<std::string>& configured);

}  // namespace avimor
