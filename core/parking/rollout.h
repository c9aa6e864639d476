// Roll Out: unpack a mothballed aircraft back into the simulator, then delete its archive.
#pragma once

#include <filesystem>
#include <string>

#include "core/lists/aircraft_list.h"
#include "core/workspace.h"

namespace avimor {

// Unpacks every entry of the archive into the current aircraft folder: first into a staging
// folder beside the destination, renamed into place only when every entry was written and
// checked, so a failure never leaves half an aircraft where the simulator would load it.
// 0 when everything is in place; -1 when an entry could not be read (nothing is installed).
// Throws the zip kit's failures after removing the staging folder.
int ExtractAllEntries(Workspace& workspace, const std::filesystem::path& archive);

// The Roll Out command on the mothballed list's selection. Refuses, changing nothing, when the
// aircraft folder already holds a folder of the archive's name in any capitals.
void OnButtonRollOut(Workspace& workspace, AircraftList& available, AircraftList& mothballed);

}  // namespace avimor
