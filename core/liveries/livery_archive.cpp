#include "core/liveries/livery_archive.h"

#include <cstdlib>

#include "core/catalogue/aircraft_files.h"
#include "core/parking/archive_contents.h"
#include "core/parking/folder_zip.h"
#include "platform/files/pending_file.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// A hidden folder beside the archive for the block's file while the archive is written.
class BlockFolder {
 public:
  explicit BlockFolder(const fs::path& liveries) {
    std::string name = (liveries / ".avimor-livery-XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) {
      folder_ = name;
    }
  }
  ~BlockFolder() {
    if (!folder_.empty()) {
      RemoveOwnTree(folder_);
    }
  }
  BlockFolder(const BlockFolder&) = delete;
  BlockFolder& operator=(const BlockFolder&) = delete;
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
};

}  // namespace

fs::path NewLiveryArchive(const fs::path& liveries, std::string_view aircraftFolder,
                          std::string_view textureValue) {
  const std::string base = std::string(aircraftFolder) + " - " +
                           (textureValue.empty() ? std::string("texture") : std::string(textureValue));
  std::string name = ArchiveFileName(base);
  for (int copy = 2; !ExistingName(liveries, name).empty(); ++copy) {
    name = ArchiveFileName(base + " (" + std::to_string(copy) + ")");
  }
  return liveries / name;
}

std::string WriteLiveryArchive(platform::ZipArchive& zip, const fs::path& archive, const fs::path& base,
                               const std::string& folder, const FolderRecord& record,
                               std::string_view block) {
  const BlockFolder blockFolder(archive.parent_path());
  if (blockFolder.Folder().empty()) {
    return "Unable to write in " + archive.parent_path().string() + ".";
  }
  platform::PendingFile blockFile(blockFolder.Folder() / kLiveryBlockFile, block);
  if (!blockFile.Written() || !blockFile.Commit()) {
    return "Unable to write in " + archive.parent_path().string() + ".";
  }
  std::error_code error;
  try {
    zip.OpenZip(archive, platform::ZipMode::New);
    std::string failed;
    if (!folder.empty() && (!zip.AddZipEntry(base, folder) || !AddFolderToZip(zip, base, folder, failed))) {
      zip.Discard();
      return "Unable to read " + (failed.empty() ? folder : failed) + ".";
    }
    if (!zip.AddZipEntry(blockFolder.Folder(), kLiveryBlockFile)) {
      zip.Discard();
      return "Unable to read " + (blockFolder.Folder() / kLiveryBlockFile).string() + ".";
    }
    zip.SetZipComment(kLiveryComment);
    zip.CloseZip();
    zip.OpenZip(archive, platform::ZipMode::Existing);
    zip.VerifyAllEntries();
    const ArchiveContents contents = ListArchiveContents(zip);
    const bool whole =
        FirstDifference(base, record, contents).empty() && contents.count(std::string(kLiveryBlockFile));
    zip.Discard();
    if (!whole) {
      fs::remove(archive, error);
      return archive.string() + " does not hold what was written into it.";
    }
  } catch (...) {
    zip.Discard();
    fs::remove(archive, error);
    throw;
  }
  return {};
}

}  // namespace avimor
