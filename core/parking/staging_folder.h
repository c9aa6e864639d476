// A staging folder in the aircraft folder, into which an archive's aircraft is unpacked before it
// is renamed into place, and the record beside the archive that makes the folder Avimor's own:
// the record is on disk before the folder is made, and both go when the work ends, however it
// ends. A crash leaves both, and the next start removes the folder once nobody owns the archive.
#pragma once

#include <filesystem>

namespace avimor {

class StagingFolder {
 public:
  // Throws platform::FileError when the record or the folder cannot be made.
  StagingFolder(const std::filesystem::path& aircraftFolder, const std::filesystem::path& archive);
  ~StagingFolder();
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path record_;
};

}  // namespace avimor
