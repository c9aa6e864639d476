// The archive a parked livery goes into: "Liveries\<aircraft folder> - <X>.zip" in the
// simulator's archive folder, holding its texture folder (when it goes with it) and its section in
// "livery.cfg", so that Add Livery of the archive puts the livery back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/parking/folder_tree.h"
#include "platform/zip/zip.h"

namespace avimor {

inline constexpr std::string_view kLiveriesFolder = "Liveries";
inline constexpr std::string_view kLiveryBlockFile = "livery.cfg";
inline constexpr std::string_view kLiveryComment = "Avimor parked livery archive.";

// A name in `liveries` that holds nothing yet in any capitals: "Cub - Red.zip", else
// "Cub - Red (2).zip" and so on.
std::filesystem::path NewLiveryArchive(const std::filesystem::path& liveries, std::string_view aircraftFolder,
                                       std::string_view textureValue);

// Writes `archive` with the recorded texture folder `folder` of `base` (none when empty) and the
// block, reads it back in full and checks it against the record; the archive and its folder are on
// disk when this returns. Empty when done, else why not, with no archive left. Throws ZipError.
std::string WriteLiveryArchive(platform::ZipArchive& zip, const std::filesystem::path& archive,
                               const std::filesystem::path& base, const std::string& folder,
                               const FolderRecord& record, std::string_view block);

}  // namespace avimor
