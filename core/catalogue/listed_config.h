// The file by which the mothballed list knows an archive: an archive B.zip is listed through its
// entry B\aircraft.cfg and through nothing else. A folder that holds no aircraft.cfg of its own
// (only an aircraft.csl, as the CSL library) would be packed into an archive that is never listed,
// so Mothball and Install as Mothballed refuse it.
#pragma once

#include <string>
#include <string_view>

namespace avimor {

inline constexpr std::string_view kListedConfigName = "aircraft.cfg";

// The entry of the archive `base`.zip that the mothballed list reads its titles from.
std::string ListedConfigEntry(std::string_view base);

// True when `relative`, a name inside an aircraft folder ("\" or "/" between its parts), is that
// folder's own aircraft.cfg in any capitals.
bool IsListedConfig(std::string_view relative);

// Why a folder without its own aircraft.cfg cannot be mothballed, in a sentence or two.
std::string UnlistedFolderProblem(std::string_view folder);

}  // namespace avimor
