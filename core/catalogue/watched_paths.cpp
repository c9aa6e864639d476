#include "core/catalogue/watched_paths.h"

#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>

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
  std::unordered_set<std::string> seen;
  seen.reserve(paths.size());
  std::erase_if(paths, [&](const fs::path& path) { return !seen.insert(path.native()).second; });
}

// The names of the folders in an existing folder, links to folders among them.
std::vector<std::string> SubfolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  if (folder.empty() || !IsFolder(folder)) {
    return names;
  }
  const auto entries = platform::ListFolderNames(folder);
  for (const platform::NamedEntry& entry : entries.value_or(std::vector<platform::NamedEntry>{})) {
    if (entry.name.find(kWorkFileMark) == std::string::npos &&
        (entry.kind == platform::EntryKind::Folder ||
         (entry.kind == platform::EntryKind::Link && IsFolder(folder / entry.name)))) {
      names.push_back(entry.name);
    }
  }
  return names;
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

}  // namespace

WatchedPaths PathsToWatch(const SimPaths& current, const platform::DriveMap& drives) {
  const fs::path aircraft = HostFolder(current.m_AircraftFolder, drives);
  const fs::path archives = HostFolder(current.m_ArchiveFolder, drives);
  std::vector<fs::path> topFolders = {aircraft, archives};
  for (const std::string& root : current.m_MoreAircraftFolders) {
    topFolders.push_back(HostFolder(root, drives));
  }
  WatchedPaths watched;
  // The main root and the archive folder first: where the kernel limits the watches, they are the
  // ones that count.
  for (const fs::path& folder : topFolders) {
    if (const fs::path existing = folder.empty() ? fs::path() : NearestExisting(folder); !existing.empty()) {
      watched.folders.push_back(existing);
    }
  }
  RemoveRepeats(watched.folders);
  watched.subfolders = SubfolderNames(aircraft);
  if (!watched.subfolders.empty()) {
    watched.within = aircraft;
  }
  for (std::size_t k = 2; k < topFolders.size(); ++k) {
    for (const std::string& name : SubfolderNames(topFolders[k])) {
      watched.rootSubfolders.push_back(topFolders[k] / name);
    }
  }
  return watched;
}

}  // namespace avimor
