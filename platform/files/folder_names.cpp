#include "platform/files/folder_names.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/files/dir_handle.h"

namespace avimor::platform {
namespace {

EntryKind KindOfMode(mode_t mode) {
  return S_ISREG(mode)   ? EntryKind::File
         : S_ISDIR(mode) ? EntryKind::Folder
         : S_ISLNK(mode) ? EntryKind::Link
                         : EntryKind::Other;
}

// The kind the directory entry records; nothing when the file system leaves it unknown.
std::optional<EntryKind> KindOfType(unsigned char type) {
  switch (type) {
    case DT_REG:
      return EntryKind::File;
    case DT_DIR:
      return EntryKind::Folder;
    case DT_LNK:
      return EntryKind::Link;
    case DT_UNKNOWN:
      return std::nullopt;
    default:
      return EntryKind::Other;
  }
}

}  // namespace

bool VisitFolderNames(const std::filesystem::path& folder,
                      const std::function<void(NamedEntry entry)>& visit) {
  return ForEachFolderEntry(folder, [&](int folderFd, const dirent& found) {
    std::optional<EntryKind> kind = KindOfType(found.d_type);
    if (!kind) {
      struct stat status;
      if (fstatat(folderFd, found.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return;  // an entry that went away since the folder was read is not there
      }
      kind = KindOfMode(status.st_mode);
    }
    visit({found.d_name, *kind});
  });
}

std::optional<std::vector<NamedEntry>> ListFolderNames(const std::filesystem::path& folder) {
  std::vector<NamedEntry> entries;
  if (!VisitFolderNames(folder, [&](NamedEntry entry) { entries.push_back(std::move(entry)); })) {
    return std::nullopt;
  }
  return entries;
}

}  // namespace avimor::platform
