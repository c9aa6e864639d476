/*
 * Pairs a staging folder with a record of its path, writing the record first and removing it last,
 * so that a folder left by a crash still has a record naming it.
 */
#include "core/parking/staging_folder.h"

#include "core/parking/folder_tree.h"
#include "core/parking/mothball_journal.h"
#include "platform/files/files.h"
#include "platform/registry/registry_file.h"

namespace fs = std::filesystem;

namespace avimor {

StagingFolder::StagingFolder(const fs::path& aircraftFolder, const fs::path& archive)
    : folder_(NewStagingFolder(aircraftFolder, archive.stem().string())), record_(StagingRecord(archive)) {
  if (!platform::reg::ReplaceFileContents(record_, folder_.string() + "\n")) {
    throw platform::FileError("Unable to write " + record_.string() + ".");
  }
  std::error_code error;
  if (!fs::create_directory(folder_, error)) {
    // The destructor does not run when the constructor throws, so the record is removed here.
    // create_directory also returns false for a folder that already exists.
    fs::remove(record_, error);
    throw platform::FileError("Unable to create the folder " + folder_.string() + ".");
  }
}

StagingFolder::~StagingFolder() {
  RemoveOwnTree(folder_);
  std::error_code error;
  fs::remove(record_, error);
}

}  // namespace avimor
