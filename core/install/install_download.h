// Installing what a download holds: each aircraft into the current aircraft folder (or, as
// mothballed, straight into the archive folder) and its gauges into the simulator's Gauges folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/install/download_contents.h"
#include "core/outcome.h"
#include "core/parking/parking_progress.h"
#include "core/workspace.h"

namespace avimor {

enum class InstallMode {
  Installed,   // into the aircraft folder, where the simulator loads it
  Mothballed,  // into the archive folder, as Mothball would have packed it
};

struct InstallOutcome {
  std::vector<std::string> installed;  // folder names, in the download's order
  std::vector<std::string> titles;     // their titles, in the same order
  std::vector<std::string> gaugesCopied;
  // Done when nothing was refused and nothing failed (a kept gauge is only a note); refused when
  // an aircraft or gauge was left out for a reason given beforehand (the others are installed);
  // failed when one could not be moved or copied into place. The message is the last one shown.
  Outcome result = Outcome::Done();
};

// FSX's aircraft folders are in this folder of the simulator's.
inline constexpr std::string_view kSimObjectsFolder = "SimObjects";

// The simulator's Gauges folder, in whatever capitals it already has: beside its aircraft folder,
// or beside SimObjects for an aircraft folder inside it (FSX's SimObjects\Airplanes).
std::filesystem::path GaugesFolderBeside(const std::filesystem::path& aircraftFolder);

// Every aircraft the download holds is unpacked into a staging folder inside the aircraft folder,
// each file's size (and the format's CRC, where it has one) checked, and only then renamed into
// place, never over anything; a crash leaves the staging folder, which the next start removes.
// An aircraft whose folder name (or, as mothballed, whose archive) already exists in any capitals
// is refused, and so is one holding an entry that cannot be written safely: nothing of it is
// written. A download that would not leave kInstallSpareBytes free on a disk it is written to is
// refused before anything is written. An entry whose data runs past its declared size is stopped
// there and its aircraft (or gauge) refused alone; the others are installed. Gauges are copied only
// where the Gauges folder holds no file of that name; a different gauge already there is kept. Each
// refusal is shown through the workspace's messages, and each kept gauge as a note. The download is only
// read. Throws platform::DownloadError and platform::FileError when reading or writing fails; nothing of the
// download is then left behind. `progress` (may be null) sees the unpacking and the move into place; a stop
// asked for while unpacking installs nothing. As mothballed, an aircraft without its own aircraft.cfg is
// refused as well, before anything is written: its archive would never be listed.
InstallOutcome InstallDownload(Workspace& workspace, const DownloadContents& contents, InstallMode mode,
                               ParkingProgress* progress = nullptr);

}  // namespace avimor
