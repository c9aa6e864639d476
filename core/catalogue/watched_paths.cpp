#include "core/catalogue/watched_paths.h"

#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "core/catalogue/aircraft_files.h"
#include "core/simulators/aircraft_roots.h"
#include "core/text_compare.h"
#include "platform/files/folder_names.h"
#include "platform/paths/paths.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kWorkFileMark = ".avimor-";

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The folder itself when it exists, else the nearest folder above it that does.
fs::path NearestExisting(fs::path folder) {
  while (!IsFolder(folder) && folder.has_relative_path()) {
    folder = folder.parent_path();
  }
  return folder;
}

// Keeps the first of each path, in order (the archive folder may lie in the aircraft folder).
void RemoveRepeats(std::vector<fs::path>& paths) {
  std::set<fs::path> seen;
  std::erase_if(paths, [&](const fs::path& path) { return !seen.insert(path).second; });
}

// Adds the entries of an existing folder that `wanted` picks: folders to `watched.folders`, files
// to `watched.files`.
template <class Wanted>
void WatchEntries(const fs::path& folder, Wanted&& wanted, WatchedPaths& watched) {
  if (folder.empty() || !IsFolder(folder)) {
    return;
  }
  const auto entries = platform::ListFolderNames(folder);
  for (const platform::NamedEntry& entry : entries.value_or(std::vector<platform::NamedEntry>{})) {
    if (entry.name.find(kWorkFileMark) != std::string::npos) {
      continue;
    }
    const fs::path path = folder / entry.name;
    const bool isFolder = entry.kind == platform::EntryKind::Folder ||
                          (entry.kind == platform::EntryKind::Link && IsFolder(path));
    if (wanted(entry.name, isFolder)) {
      (isFolder ? watched.folders : watched.files).push_back(path);
    }
  }
}

// The host form without a trailing separator, as the folder is named when it is met again.
fs::path HostFolder(const std::string& windowsFolder, const platform::DriveMap& drives) {
  if (windowsFolder.empty()) {
    return {};
  }
  fs::path host = drives.ToHost(windowsFolder).lexically_normal();
  if (!host.has_filename() && host.has_relative_path()) {
    host = host.parent_path();
  }
  return host;
}

// The file an aircraft folder's titles come from, found in any capitals as the scan finds it: an
// edit saved in place changes it without changing the folder.
std::optional<fs::path> TitleFile(const fs::path& folder) {
  for (const std::string_view name : kTitleFileNames) {
    const fs::path file = folder / platform::MatchFolderEntry(folder, name);
    std::error_code error;
    if (fs::is_regular_file(file, error)) {
      return file;
    }
  }
  return std::nullopt;
}

}  // namespace

WatchedPaths PathsToWatch(const SimPaths& current, const platform::DriveMap& drives) {
  std::vector<fs::path> roots;
  for (const std::string& root : AircraftRoots(current)) {
    roots.push_back(HostFolder(root, drives));
  }
  const fs::path archives = HostFolder(current.m_ArchiveFolder, drives);
  WatchedPaths watched;
  // The roots and the archive folder first: where the kernel limits the watches, they are the
  // ones that count.
  std::vector<fs::path> topFolders = roots;
  topFolders.insert(topFolders.begin() + 1, archives);
  for (const fs::path& folder : topFolders) {
    if (const fs::path existing = folder.empty() ? fs::path() : NearestExisting(folder); !existing.empty()) {
      watched.folders.push_back(existing);
    }
  }
  for (const fs::path& aircraft : roots) {
    const std::size_t firstAircraftFolder = watched.folders.size();
    WatchEntries(
        aircraft, [](std::string_view, bool isFolder) { return isFolder; }, watched);
    for (std::size_t i = firstAircraftFolder; i < watched.folders.size(); ++i) {
      if (const auto file = TitleFile(watched.folders[i])) {
        watched.files.push_back(*file);
      }
    }
  }
  WatchEntries(
      archives, [](std::string_view name, bool isFolder) { return !isFolder && IsArchiveFileName(name); },
      watched);
  RemoveRepeats(watched.folders);
  RemoveRepeats(watched.files);
  return watched;
}

}  // namespace avimor
