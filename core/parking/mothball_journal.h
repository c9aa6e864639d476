// The names Mothball and Roll Out give their unfinished work, so that work a crash interrupted is
// recognised and finished or cleaned up at the next start. Every such file in the archive folder
// begins with the name of the archive the work is about, followed by ".avimor-" and its kind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace avimor {

// An archive being written: it carries its final name only once it has been read back in full.
std::filesystem::path PartialArchive(const std::filesystem::path& archive);
// Written beside a complete archive while the folder it holds is being deleted.
std::filesystem::path DeletionMarker(const std::filesystem::path& archive);
// Names the staging folder into which the archive is being unpacked.
std::filesystem::path StagingRecord(const std::filesystem::path& archive);
// Locked by the process working on the archive (see work_owner.h). One per archive name in any
// capitals, so "Big.zip" and "BIG.ZIP" share it.
std::filesystem::path OwnerFile(const std::filesystem::path& archive);

// A staging folder that no folder has used before: ".avimor-rollout-" + name + "." + a random
// part. Only a staging record makes such a folder Avimor's own; its name alone never does.
std::filesystem::path NewStagingFolder(const std::filesystem::path& aircraftFolder, std::string_view name);
// A name NewStagingFolder gives; a record must name the folder too for it to be Avimor's.
bool IsStagingFolderName(std::string_view folderName);

// The archive name whose unfinished work the file of the archive folder belongs to ("Big.zip"
// for "Big.zip.avimor-partial" and for the temporary files through which it and the records are
// written); empty for any other file.
std::string WorkArchiveName(std::string_view fileName);

}  // namespace avimor
