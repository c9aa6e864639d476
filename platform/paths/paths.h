// Windows-form paths and host paths, mapped the way Wine maps them.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace avimor::platform {

// The drive letters of one Wine prefix, read from its dosdevices folder. A prefix without
// dosdevices (or no prefix at all) has only Z:, which means the root folder.
class DriveMap {
 public:
  // Reads <prefix>/dosdevices/<letter>: links. The links are resolved once, here.
  static DriveMap ForPrefix(const std::filesystem::path& prefix);
  // The prefix of this process: $WINEPREFIX, else ~/.wine.
  static DriveMap FromEnvironment();
  static std::filesystem::path PrefixFromEnvironment();

  // The prefix folder given at construction.
  const std::filesystem::path& Prefix() const { return prefix_; }
  // True when the prefix has a dosdevices folder, that is, when it is a Wine prefix.
  bool HasPrefix() const { return hasPrefix_; }

  // The host folder a drive letter (any case) stands for, or empty when there is no such drive.
  std::filesystem::path DriveTarget(char letter) const;

  // Maps a Windows-form path to a host path. "\" and "/" both separate components and empty
  // components collapse; "." and ".." are resolved as written, never above the drive's root.
  // Each component is matched exactly first, then without regard to case against the folder's
  // entries; components that do not exist keep the case given, and so do all after them. A
  // path without a drive letter is relative to the current folder ("\x" to the root of its
  // drive); an unknown drive maps to an empty path.
  std::filesystem::path ToHost(std::string_view windowsPath) const;

  // Turns a host path (a relative one from the current folder) into Windows form through the
  // drive whose target contains it (the most specific one), else Z:. Folders are given without
  // a trailing backslash, a drive's root as "X:\".
  std::string ToWindows(const std::filesystem::path& hostPath) const;

 private:
  std::filesystem::path prefix_;
  bool hasPrefix_ = false;
  std::map<char, std::filesystem::path> drives_;  // lower-case letter -> canonical target
};

// Looks one name up in a host folder: the exact name when it exists, else the first entry equal
// to it without regard to (ASCII) case, else the name as given.
std::string MatchFolderEntry(const std::filesystem::path& folder, std::string_view name);

}  // namespace avimor::platform
