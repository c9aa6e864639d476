#include "core/simulators/fsx_config.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <system_error>

#include "core/catalogue/listed_config.h"
#include "core/shown_text.h"
#include "core/simulators/aircraft_roots.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/files/folder_names.h"
#include "platform/text/trimmed.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kMainSection = "[main]";
constexpr std::string_view kPathKey = "simobjectpaths.";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  return platform::Trimmed(text, platform::kLineBlanks);
}

// The N of a "SimObjectPaths.N" name, in any capitals; nothing for another name.
std::optional<int> PathNumber(std::string_view name) {
  if (name.size() <= kPathKey.size() || ToLowerAscii(name.substr(0, kPathKey.size())) != kPathKey) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(kPathKey.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return number;
}

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "X:\.\..\c" as "X:\c": "." parts dropped, ".." taking the part before it away (never the
// drive), empty parts collapsed, a backslash at the end.
std::string NormalFolder(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (parts.size() > 1) {
        parts.pop_back();
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string folder;
  for (const std::string_view part : parts) {
    folder += std::string(part) + '\\';
  }
  return folder;
}

}  // namespace

std::vector<std::string> ReadSimObjectPaths(const fs::path& fsxCfg) {
  platform::TextReader reader;
  if (!reader.Open(fsxCfg)) {
    return {};
  }
  std::map<int, std::string> values;
  bool inMain = false;
  std::string line;
  bool first = true;
  while (reader.ReadLine(line)) {
    std::string_view text = line;
    if (first && text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
    }
    first = false;
    text = Trimmed(text);
    if (text.starts_with('[')) {
      inMain = ToLowerAscii(text) == kMainSection;
      continue;
    }
    const std::size_t equals = text.find('=');
    if (!inMain || equals == std::string_view::npos) {
      continue;
    }
    const auto number = PathNumber(Trimmed(text.substr(0, equals)));
    std::string_view value = text.substr(equals + 1);
    value = Trimmed(value.substr(0, value.find("//")));
    if (number && !value.empty()) {
      values.emplace(*number, std::string(value));
    }
  }
  std::vector<std::string> paths;
  paths.reserve(values.size());
  for (auto& [number, value] : values) {
    paths.push_back(std::move(value));
  }
  return paths;
}

std::string SimObjectFolder(std::string_view simFolder, std::string_view value) {
  std::string folder = ShownText(value);
  std::replace(folder.begin(), folder.end(), '/', '\\');
  if (folder.empty() || folder.starts_with("\\\\")) {
    return {};
  }
  if (folder.starts_with('\\')) {
    folder = std::string(simFolder.substr(0, std::min<std::size_t>(2, simFolder.size()))) + folder;
  } else if (folder.size() < 2 || !IsDriveLetter(folder[0]) || folder[1] != ':') {
    folder = std::string(simFolder) + folder;
  }
  return NormalFolder(folder);
}

bool HoldsAircraft(const platform::DriveMap& drives, std::string_view folder) {
  const fs::path host = drives.ToHost(folder);
  const auto entries = host.empty() ? std::nullopt : platform::ListFolderNames(host);
  if (!entries) {
    return false;
  }
  return std::any_of(entries->begin(), entries->end(), [&](const platform::NamedEntry& entry) {
    std::error_code error;
    const fs::path aircraft = host / entry.name;
    return fs::is_directory(aircraft, error) &&
           fs::is_regular_file(aircraft / platform::MatchFolderEntry(aircraft, kListedConfigName), error);
  });
}

fs::path FindFsxConfig(const platform::DriveMap& drives) {
  const fs::path users = drives.ToHost("C:\\users");
  const auto entries = users.empty() ? std::nullopt : platform::ListFolderNames(users);
  if (!entries) {
    return {};
  }
  std::vector<std::string> names;
  for (const platform::NamedEntry& entry : *entries) {
    names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& user : names) {
    for (const std::string_view data : {"AppData\\Roaming", "Application Data"}) {
      for (const std::string_view program : {"FSX", "FSX-SE"}) {
        fs::path cfg = drives.ToHost("C:\\users\\" + user + "\\" + std::string(data) + "\\Microsoft\\" +
                                     std::string(program) + "\\fsx.cfg");
        std::error_code error;
        if (fs::is_regular_file(cfg, error)) {
          return cfg;
        }
      }
    }
  }
  return {};
}

std::vector<std::string> MoreAircraftFolders(const platform::DriveMap& drives, std::string_view simFolder,
                                             std::string_view mainRoot,
                                             const std::vector<std::string_view>& defaults,
                                             const std::vector<std::string>& configured) {
  std::vector<std::string> roots;
  // The same folder however it is written: in other capitals, through "." or "..", or a link.
  const auto same = [&](std::string_view a, std::string_view b) {
    std::error_code error;
    return SameWindowsFolder(a, b) || fs::equivalent(drives.ToHost(a), drives.ToHost(b), error);
  };
  const auto known = [&](std::string_view folder) {
    return same(folder, mainRoot) || std::any_of(roots.begin(), roots.end(),
                                                 [&](const std::string& root) { return same(root, folder); });
  };
  for (const std::string_view folder : defaults) {
    if (std::string root = std::string(simFolder) + std::string(folder); !known(root)) {
      roots.push_back(std::move(root));
    }
  }
  for (const std::string& value : configured) {
    std::string root = SimObjectFolder(simFolder, value);
    if (!root.empty() && !known(root) && HoldsAircraft(drives, root)) {
      roots.push_back(std::move(root));
    }
  }
  return roots;
}

}  // namespace avimor
