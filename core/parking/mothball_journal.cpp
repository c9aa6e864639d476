/*
 * Makes the names of work files by adding a suffix to the archive's file name, and recognises them
 * again. WorkArchiveName is the reverse of the four builders: recovery uses it to group the files
 * of the archive folder by the archive they belong to.
 */
#include "core/parking/mothball_journal.h"

#include <array>
#include <random>

#include "core/text_compare.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kPartialSuffix = ".avimor-partial";
constexpr std::string_view kDeletingSuffix = ".avimor-deleting";
constexpr std::string_view kStagingSuffix = ".avimor-staging";
constexpr std::string_view kOwnerSuffix = ".avimor-owner";
constexpr std::string_view kStagingPrefix = ".avimor-rollout-";
// WorkArchiveName knows only the suffixes listed here, so a new kind of work file must be added or
// recovery will pass it over.
constexpr std::array kSuffixes = {kPartialSuffix, kDeletingSuffix, kStagingSuffix, kOwnerSuffix};

// libzip writes through "<name>.XXXXXX", the records are replaced through "<name>.tmp-XXXXXX".
constexpr std::size_t kRandomPart = 6;
constexpr std::string_view kRecordTemporary = ".tmp-";

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return path.parent_path() / (path.filename().string() + std::string(suffix));
}

// Accepts "", ".a1B2c3" and ".tmp-a1B2c3". Only the length and the fixed start are compared, not
// the random characters.
bool IsTemporaryTail(std::string_view tail) {
  if (tail.empty()) {
    return true;
  }
  if (tail.size() == kRandomPart + 1 && tail.front() == '.') {
    return true;
  }
  return tail.size() == kRecordTemporary.size() + kRandomPart && tail.starts_with(kRecordTemporary);
}

}  // namespace

fs::path PartialArchive(const fs::path& archive) {
  return WithSuffix(archive, kPartialSuffix);
}
fs::path DeletionMarker(const fs::path& archive) {
  return WithSuffix(archive, kDeletingSuffix);
}
fs::path StagingRecord(const fs::path& archive) {
  return WithSuffix(archive, kStagingSuffix);
}
fs::path OwnerFile(const fs::path& archive) {
  // Unlike the other names this one is folded, so "Big.zip" gives "big.zip.avimor-owner".
  return archive.parent_path() / (ToLowerAscii(archive.filename().string()) + std::string(kOwnerSuffix));
}

fs::path NewStagingFolder(const fs::path& aircraftFolder, std::string_view name) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::string random;
  for (std::size_t i = 0; i < kRandomPart; ++i) {
    random += kLetters[device() % kLetters.size()];
  }
  return aircraftFolder / (std::string(kStagingPrefix) + std::string(name) + "." + random);
}

bool IsStagingFolderName(std::string_view folderName) {
  // The prefix has 16 characters, the random part 6 and the dot 1, so a name needs at least 24:
  // one or more must remain for the folder's own name.
  return folderName.size() > kStagingPrefix.size() + kRandomPart + 1 &&
         folderName.starts_with(kStagingPrefix);
}

// "<archive><suffix>", followed by nothing or a temporary tail.
std::string WorkArchiveName(std::string_view fileName) {
  for (const std::string_view suffix : kSuffixes) {
    // For "Big.zip.avimor-deleting.tmp-a1B2c3" the tail is ".tmp-a1B2c3" and the result "Big.zip".
    // A name that is nothing but a suffix is refused by `at > 0`.
    const std::size_t at = fileName.rfind(suffix);
    if (at != std::string_view::npos && at > 0 && IsTemporaryTail(fileName.substr(at + suffix.size()))) {
      return std::string(fileName.substr(0, at));
    }
  }
  return {};
}

}  // namespace avimor
