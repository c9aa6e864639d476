#include "platform/paths/paths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/dir_handle.h"
#include "platform/paths/environment.h"

namespace avimor::platform {
namespace fs = std::filesystem;
namespace {

using DriveTable = std::map<char, fs::path>;

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) {
      return false;
    }
  }
  return true;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool StartsWithDrive(std::string_view path) {
  const char letter = LowerAscii(path.empty() ? '\0' : path[0]);
  return path.size() >= 2 && letter >= 'a' && letter <= 'z' && path[1] == ':';
}

bool EntryExists(const fs::path& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// The entry of `folder` that `name` stands for: the exact name, else the first entry in listing
// order that equals it without regard to case; nothing when there is none.
std::optional<std::string> FindFolderEntry(const fs::path& folder, std::string_view name) {
  if (EntryExists(folder / name)) {
    return std::string(name);
  }
  const DirHandle dir = OpenFolder(folder);
  if (!dir) {
    return std::nullopt;
  }
  while (const dirent* entry = readdir(dir.get())) {
    if (EqualIgnoringCase(entry->d_name, name)) {
      return std::string(entry->d_name);
    }
  }
  return std::nullopt;
}

// Adds the components of a Windows-form path to `components`, resolving "." and ".." the way
// Windows does, by the text alone; ".." at the root stays at the root.
void AppendComponents(std::vector<std::string>& components, std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) {
      ++end;
    }
    const std::string_view component = path.substr(start, end - start);
    if (component == "..") {
      if (!components.empty()) {
        components.pop_back();
      }
    } else if (!component.empty() && component != ".") {
      components.emplace_back(component);
    }
    start = end + 1;
  }
}

// Walks down from a drive root, matching each component against the folder it is in.
fs::path LookUp(fs::path host, const std::vector<std::string>& components) {
  bool existing = true;
  for (const std::string& component : components) {
    std::optional<std::string> entry;
    if (existing) {
      entry = FindFolderEntry(host, component);
      existing = entry.has_value();
    }
    host /= entry.value_or(component);
  }
  return host;
}

// The identity of a folder on disk, to recognise a drive root reached through other links.
struct FileId {
  dev_t device;
  ino_t inode;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(const fs::path& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    return std::nullopt;
  }
  return FileId{status.st_dev, status.st_ino};
}

// Where a host path lies: the drive letter, the drive's root folder and the components below it.
struct DrivePlace {
  char letter;
  fs::path root;
  std::vector<std::string> components;
};

// The drive that holds an absolute, lexically normal host path most specifically: the deepest
// folder of the path that is a drive's target, by name or by identity. Z:, meaning "/", when
// no drive holds it.
DrivePlace Locate(const DriveTable& drives, const fs::path& absolute) {
  std::vector<std::string> names;
  for (const fs::path& part : absolute.relative_path()) {
    if (!part.empty()) {
      names.push_back(part.string());
    }
  }
  std::vector<std::pair<const DriveTable::value_type*, std::optional<FileId>>> targets;
  for (const auto& drive : drives) {
    targets.emplace_back(&drive, IdOf(drive.second));
  }
  for (std::size_t depth = names.size() + 1; depth-- > 0;) {
    fs::path folder = absolute.root_path();
    for (std::size_t i = 0; i < depth; ++i) {
      folder /= names[i];
    }
    const std::optional<FileId> folderId = IdOf(folder);
    for (const auto& [drive, targetId] : targets) {
      if (folder == drive->second || (folderId && folderId == targetId)) {
        return {
            drive->first, drive->second, {names.begin() + static_cast<std::ptrdiff_t>(depth), names.end()}};
      }
    }
  }
  return {'z', "/", names};
}

fs::path ResolveDosDevice(const fs::path& dosdevices, const fs::path& entry) {
  std::error_code error;
  fs::path target = fs::read_symlink(entry, error);
  if (error) {
    return {};
  }
  return fs::weakly_canonical(dosdevices / target, error);
}

}  // namespace

DriveMap DriveMap::ForPrefix(const fs::path& prefix) {
  DriveMap map;
  map.prefix_ = prefix;
  const fs::path dosdevices = prefix / "dosdevices";
  std::error_code error;
  map.hasPrefix_ = !prefix.empty() && fs::is_directory(dosdevices, error);
  if (!map.hasPrefix_) {
    map.drives_['z'] = "/";
    return map;
  }
  for (fs::directory_iterator entry(dosdevices, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() != 2 || !StartsWithDrive(name)) {
      continue;  // device entries such as "c::" and "com1"
    }
    fs::path target = ResolveDosDevice(dosdevices, entry->path());
    if (!target.empty()) {
      map.drives_[LowerAscii(name[0])] = std::move(target);
    }
  }
  return map;
}

fs::path DriveMap::PrefixFromEnvironment() {
  return EnvironmentFolders::Current().WinePrefix();
}

DriveMap DriveMap::FromEnvironment() {
  return ForPrefix(PrefixFromEnvironment());
}

fs::path DriveMap::DriveTarget(char letter) const {
  const auto drive = drives_.find(LowerAscii(letter));
  return drive == drives_.end() ? fs::path() : drive->second;
}

fs::path DriveMap::ToHost(std::string_view windowsPath) const {
  if (StartsWithDrive(windowsPath)) {
    const fs::path root = DriveTarget(windowsPath[0]);
    if (root.empty()) {
      return {};
    }
    std::vector<std::string> components;
    AppendComponents(components, windowsPath.substr(2));
    return LookUp(root, components);
  }
  std::error_code error;
  const fs::path current = fs::current_path(error);
  if (error) {
    return {};
  }
  DrivePlace place = Locate(drives_, current.lexically_normal());
  if (!windowsPath.empty() && IsSeparator(windowsPath[0])) {
    place.components.clear();
  }
  AppendComponents(place.components, windowsPath);
  return LookUp(place.root, place.components);
}

std::string DriveMap::ToWindows(const fs::path& hostPath) const {
  std::error_code error;
  const fs::path absolute = fs::absolute(hostPath, error);
  const DrivePlace place = Locate(drives_, absolute.lexically_normal());
  std::string windows{UpperAscii(place.letter), ':'};
  for (const std::string& component : place.components) {
    windows += '\\';
    windows += component;
  }
  if (place.components.empty()) {
    windows += '\\';
  }
  return windows;
}

std::string MatchFolderEntry(const fs::path& folder, std::string_view name) {
  return FindFolderEntry(folder, name).value_or(std::string(name));
}

}  // namespace avimor::platform
