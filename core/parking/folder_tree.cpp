/*
 * Flattens a folder tree into lists of backslash-separated names, and takes trees off the disk.
 * RecordFolderTree only reads; DelTree later works from the recorded file list, turning each name
 * back into a host path through HostPath, and then leaves the folders to RemoveFolderTree. A file
 * that appeared after the recording is not on that list. RemoveOwnTree uses no record and deletes
 * what it finds.
 */
#include "core/parking/folder_tree.h"

#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

std::string Join(std::string_view folder, const std::string& name) {
  return std::string(folder) + '\\' + name;
}

void Record(const fs::path& base, const std::string& folder, FolderRecord& record) {
  const auto entries = platform::ListFolder(HostPath(base, folder));
  if (!entries) {
    // The walk goes on past an unreadable folder, so the lists can be incomplete: callers must
    // check this field before relying on them.
    if (record.unreadable.empty()) {
      record.unreadable = folder;
    }
    return;
  }
  for (const platform::FolderEntry& entry : *entries) {
    const std::string name = Join(folder, entry.name);
    // Links are tested before folders, so a link to a folder is neither entered nor listed.
    if (entry.isLink) {
      if (record.link.empty()) {
        record.link = name;
      }
    } else if (entry.isFolder) {
      record.folders.push_back(name);
      Record(base, name, record);
    } else {
      record.files.push_back(name);
      record.fileSizes[name] = entry.size;
    }
  }
}

}  // namespace

fs::path HostPath(const fs::path& base, std::string_view relative) {
  fs::path path = base;
  std::size_t start = 0;
  while (start <= relative.size()) {
    // The min turns "not found" into the end of the name. For "F\model" (7 characters) the parts
    // are 0 to 1 and 2 to 7; start then becomes 8 and the loop ends. Empty parts, as from a
    // doubled backslash, are skipped.
    const std::size_t end = std::min(relative.find('\\', start), relative.size());
    if (end > start) {
      path /= std::string(relative.substr(start, end - start));
    }
    start = end + 1;
  }
  return path;
}

std::string ExistingName(const fs::path& folder, std::string_view name) {
  const std::string existing = platform::MatchFolderEntry(folder, name);
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing.
  return fs::exists(fs::symlink_status(folder / existing, error)) ? existing : std::string();
}

FolderRecord RecordFolderTree(const fs::path& base, std::string_view folder) {
  FolderRecord record;
  std::error_code error;
  if (fs::is_symlink(HostPath(base, folder), error)) {
    record.link = folder;
    return record;
  }
  Record(base, std::string(folder), record);
  return record;
}

int DelTree(const fs::path& base, std::string_view folder, const std::vector<std::string>& files,
            const std::function<void(std::size_t)>& fileDeleted) {
  std::size_t deleted = 0;
  for (const std::string& file : files) {
    if (!platform::DeleteFile(HostPath(base, file))) {
      return -1;
    }
    if (fileDeleted) {
      fileDeleted(++deleted);
    }
  }
  return RemoveFolderTree(HostPath(base, folder)) == 0 ? 0 : -2;
}

int RemoveFolderTree(const fs::path& folder) {
  if (const auto entries = platform::ListFolder(folder)) {
    for (const platform::FolderEntry& entry : *entries) {
      if (entry.isFolder && RemoveFolderTree(folder / entry.name) != 0) {
        return -1;
      }
    }
  }
  return platform::RemoveFolder(folder) ? 0 : -1;
}

bool RemoveOwnTree(const fs::path& folder) {
  std::error_code error;
  if (fs::is_symlink(folder, error)) {
    return fs::remove(folder, error);
  }
  if (const auto entries = platform::ListFolder(folder)) {
    for (const platform::FolderEntry& entry : *entries) {
      const fs::path path = folder / entry.name;
      if (entry.isFolder) {
        RemoveOwnTree(path);
      } else {
        platform::SetDosAttributes(path, 0);
        fs::remove(path, error);
      }
    }
  }
  fs::remove(folder, error);
  // Earlier failures are not returned; an entry left behind keeps the folder in place, and that
  // gives false here.
  return !fs::exists(fs::symlink_status(folder, error));
}

}  // namespace avimor
