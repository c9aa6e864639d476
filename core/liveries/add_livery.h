// Add Livery: the texture folders of a download go into an aircraft's folder and a [fltsim.N]
// section for each is appended to its aircraft.cfg.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/liveries/livery_outcome.h"
#include "core/workspace.h"

namespace avimor {

// Adds every texture folder of `download` to the aircraft whose titles hold `title`, each with
// the download's block for it (or, without one, a copy of the aircraft's first section), under the
// next free number, its texture= naming the folder and its title made unique among the aircraft's.
// Refused, with nothing written, when the aircraft folder already holds a folder of such a name in
// any capitals, when its disk has no room for the download as Install counts it, when the download holds no
// texture folder or an entry that cannot be written safely, and while another Avimor holds the aircraft
// folder. The texture folders are unpacked into a staging folder and the new aircraft.cfg and its backup
// written beside it first; then the folders are renamed into place and only then aircraft.cfg (see
// cfg_replacement.h). A crash before those renames leaves the staging folder, which the next start
// removes; one between them leaves whole texture folders that no section names.
// Throws platform::DownloadError and platform::FileError when reading or writing fails; nothing is then left
// in the aircraft folder.
LiveryOutcome AddLiveries(Workspace& workspace, std::string_view title,
                          const std::filesystem::path& download);

}  // namespace avimor
