// The names Mothball and Roll Out give their unfinished work, so that work a crash interrupted is
// recognised and finished or cleaned up at the next start.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace avimor {

// An archive being written: it carries its final name only once it has been read back in full.
std::filesystem::path PartialArchive(const std::filesystem::path& archive);
// Written beside a complete archive while the folder it holds is being deleted.
std::filesystem::path DeletionMarker(const std::filesystem::path& archive);
// A folder in the aircraft folder into which an archive is unpacked before it is renamed into place.
std::filesystem::path StagingFolder(const std::filesystem::path& aircraftFolder, std::string_view name);

bool IsPartialArchiveName(std::string_view fileName);
bool IsDeletionMarkerName(std::string_view fileName);
bool IsStagingFolderName(std::string_view folderName);
// A deletion marker whose writing was cut short; it never became a marker.
bool IsUnfinishedMarkerName(std::string_view fileName);
// The archive a deletion marker belongs to.
std::filesystem::path ArchiveOfMarker(const std::filesystem::path& marker);

}  // namespace avimor
