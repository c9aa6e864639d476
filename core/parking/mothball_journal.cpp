#include "core/parking/mothball_journal.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kPartialSuffix = ".avimor-partial";
constexpr std::string_view kDeletingSuffix = ".avimor-deleting";
constexpr std::string_view kStagingPrefix = ".avimor-rollout-";

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return path.parent_path() / (path.filename().string() + std::string(suffix));
}

}  // namespace

fs::path PartialArchive(const fs::path& archive) {
  return WithSuffix(archive, kPartialSuffix);
}
fs::path DeletionMarker(const fs::path& archive) {
  return WithSuffix(archive, kDeletingSuffix);
}

fs::path StagingFolder(const fs::path& aircraftFolder, std::string_view name) {
  return aircraftFolder / (std::string(kStagingPrefix) + std::string(name));
}

// libzip writes a partial archive through a temporary file of its own, named after it with six
// more characters, so those count as partial archives too.
bool IsPartialArchiveName(std::string_view fileName) {
  const std::size_t at = fileName.rfind(kPartialSuffix);
  if (at == std::string_view::npos || at == 0) {
    return false;
  }
  const std::size_t rest = fileName.size() - at - kPartialSuffix.size();
  return rest == 0 || (rest == 7 && fileName[at + kPartialSuffix.size()] == '.');
}

bool IsDeletionMarkerName(std::string_view fileName) {
  return fileName.size() > kDeletingSuffix.size() && fileName.ends_with(kDeletingSuffix);
}

// The files layer writes a marker through a temporary ".<marker>.XXXXXX" beside it.
bool IsUnfinishedMarkerName(std::string_view fileName) {
  constexpr std::size_t kRandomPart = 7;
  return fileName.size() > kDeletingSuffix.size() + kRandomPart + 1 && fileName.front() == '.' &&
         IsDeletionMarkerName(fileName.substr(1, fileName.size() - 1 - kRandomPart)) &&
         fileName[fileName.size() - kRandomPart] == '.';
}

bool IsStagingFolderName(std::string_view folderName) {
  return folderName.size() > kStagingPrefix.size() && folderName.starts_with(kStagingPrefix);
}

fs::path ArchiveOfMarker(const fs::path& marker) {
  const std::string name = marker.filename().string();
  return marker.parent_path() / name.substr(0, name.size() - kDeletingSuffix.size());
}

}  // namespace avimor
