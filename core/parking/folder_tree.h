// Walking, recording and deleting an aircraft folder tree. Names are relative to a base folder in
// Windows form ("F\model\m.mdl"), as they go into archives; the base is a host folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace avimor {

// The host path of a relative Windows-form name under a host folder.
std::filesystem::path HostPath(const std::filesystem::path& base, std::string_view relative);

// The name under which `folder` holds `name` (file, folder or link) in any capitals; empty when
// it holds none.
std::string ExistingName(const std::filesystem::path& folder, std::string_view name);

// What Mothball records of a folder before it writes the archive.
struct FolderRecord {
  // Every file, depth first: a folder's entries in enumeration order, a subfolder's files where
  // the subfolder is met. This is the deletion list.
  std::vector<std::string> files;
  std::map<std::string, std::uint64_t> fileSizes;
  // Every subfolder (not the folder itself).
  std::vector<std::string> folders;
  // The first symbolic link met, the folder itself included; empty when there is none.
  std::string link;
  // The first folder that could not be read; empty when every one could.
  std::string unreadable;
};

FolderRecord RecordFolderTree(const std::filesystem::path& base, std::string_view folder);

// Deletes the recorded files, then the folders: 0 when everything went, -1 when a file could not
// be deleted (the later files and every folder stay), -2 when a folder could not be removed.
// `fileDeleted` runs after each file with the number deleted so far.
int DelTree(const std::filesystem::path& base, std::string_view folder, const std::vector<std::string>& files,
            const std::function<void(std::size_t deleted)>& fileDeleted = {});

// Removes the subfolders depth first, then the folder; files are never deleted here. 0, or -1 at
// the first folder that cannot be removed.
int RemoveFolderTree(const std::filesystem::path& folder);

// Deletes a tree that Avimor made itself (a staging folder), read-only files included. Links are
// removed, never followed. True when the tree is gone.
bool RemoveOwnTree(const std::filesystem::path& folder);

}  // namespace avimor
