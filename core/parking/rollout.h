// Roll Out: unpack a mothballed aircraft back into the simulator, then delete its archive.
#pragma once

#include <filesystem>
#include <string>

#include "core/lists/aircraft_list.h"
#include "core/outcome.h"
#include "core/parking/parking_progress.h"
#include "core/workspace.h"

namespace avimor {

// Unpacks every entry of the archive into the aircraft root its comment records (`root` is set to
// it; the main root for an archive that records none, or a root the simulator no longer has),
// first into a staging
// folder beside the destination, renamed into place only when every entry was written and
// checked, so a failure never leaves half an aircraft where the simulator would load it.
// The unpacked files are read back and compared with the archive (size and CRC-32) before the
// move. Done when everything is in place; refused when an entry could not be read, the unpacked
// files are not as the archive holds them, or the user stopped it (nothing is installed); failed
// when the disk did not confirm the move. Throws the zip kit's failures after removing the staging
// folder.
Outcome ExtractAllEntries(Workspace& workspace, const std::filesystem::path& archive, StepMeter& meter,
                          std::string& root);

// The Roll Out command on the mothballed list's selection. Refuses, changing nothing, when the
// aircraft folder already holds a folder of the archive's name in any capitals, or while another
// process works on the archive. `progress` (may be null) follows the steps; stopped before the
// move into place, the command leaves everything as it was. Failed when the aircraft is in place
// but its titles could not be read or its archive could not be deleted.
Outcome OnButtonRollOut(Workspace& workspace, AircraftList& available, AircraftList& mothballed,
                        ParkingProgress* progress = nullptr);

}  // namespace avimor
