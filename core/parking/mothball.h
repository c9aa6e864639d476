// Mothball: pack an installed aircraft's folder into its archive, then delete the folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/aircraft_list.h"
#include "core/outcome.h"
#include "core/parking/parking_progress.h"
#include "core/workspace.h"

namespace avimor {

inline constexpr std::string_view kMothballComment = "Avimor mothballed aircraft archive.";

// The message for a configuration file that cannot be opened: "OnButtonMothball()\nError opening " and the
// path.
std::string CfgOpenErrorText(const std::string& cfgPath);

// Reads the titles of a configuration file given in Windows form. When it cannot be opened,
// shows CfgOpenErrorText and gives nothing.
std::optional<int> ReadCfgTitles(Workspace& workspace, const std::string& cfgPath,
                                 std::vector<std::string>& titles);

// Packs `base`/`folder` into `archiveFolder`/`folder`.zip exactly as Mothball does (written under a
// provisional name, read back in full against the folder, then named), leaving the folder as it
// is, so it need not be deletable. Refused, with the refusal shown and no archive left, when any of
// that fails or when Mothball would refuse the folder.
Outcome WriteMothballArchive(Workspace& workspace, const std::filesystem::path& base,
                             const std::string& folder, const std::filesystem::path& archiveFolder);

// The Mothball command on the available list's selection. A title that no folder holds any more
// changes nothing: both lists are read again and the message says so. The folder is deleted only after its
// archive is complete on disk, under its final name, and has been read back in full. The
// folder's titles then move from the available list to the mothballed list. Refuses, changing
// nothing, while another process works on the archive, when the folder holds no aircraft.cfg of
// its own (its archive would never be listed), and when any file or folder of it could not be
// deleted (naming the first). `progress` (may be null) follows the steps; stopped before the
// deletion, the command leaves everything as it was.
// Gives what it did: done, refused (nothing changed; no message when stopped) or failed (the
// archive was written but the folder or the lists could not follow).
// `afterArchiveWritten` sees the written archive before it is read back (tests damage it there).
struct MothballHooks {
  std::function<void(const std::filesystem::path& archive)> afterArchiveWritten;
};
Outcome OnButtonMothball(Workspace& workspace, AircraftList& available, AircraftList& mothballed,
                         ParkingProgress* progress = nullptr, const MothballHooks& hooks = {});

}  // namespace avimor
