#include "core/install/entry_names.h"

#include <algorithm>
#include <array>

#include "core/catalogue/windows_names.h"
#include "core/text_compare.h"
#include "platform/paths/paths.h"

namespace avimor {
namespace {

// Windows keeps these names for devices, with any extension and in any capitals.
bool IsDeviceName(std::string_view part) {
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  const std::string_view stem = part.substr(0, part.find('.'));
  for (std::string_view device : kDevices) {
    if (EqualsNoCase(stem, device)) {
      return true;
    }
  }
  return stem.size() == 4 &&
         (EqualsNoCase(stem.substr(0, 3), "COM") || EqualsNoCase(stem.substr(0, 3), "LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::vector<std::string> NameParts(std::string_view storedName) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= storedName.size()) {
    const std::size_t end = std::min(storedName.find('/', start), storedName.size());
    const std::string_view part = storedName.substr(start, end - start);
    if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  return parts;
}

// Beyond the characters Windows forbids: device names, and a trailing dot or blank, which Windows
// drops, so that the file would get another name than the one unpacked.
bool IsWindowsName(std::string_view part) {
  return !part.empty() && part != "." && part != ".." && part.back() != '.' && part.back() != ' ' &&
         !IsDeviceName(part) && IsWindowsFileName(part);
}

bool StaysInside(std::string_view storedName) {
  const std::vector<std::string> parts = NameParts(storedName);
  return !storedName.starts_with('/') && std::find(parts.begin(), parts.end(), "..") == parts.end();
}

std::string ShownName(std::string_view storedName) {
  std::string shown;
  for (const char c : storedName) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += '\\';
      shown += static_cast<char>('0' + (byte >> 6));
      shown += static_cast<char>('0' + ((byte >> 3) & 7));
      shown += static_cast<char>('0' + (byte & 7));
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string WhyNameRefused(std::string_view storedName) {
  if (!StaysInside(storedName)) {
    return "points outside the folder it is unpacked into";
  }
  const std::vector<std::string> parts = NameParts(storedName);
  if (parts.empty()) {
    return "has no name";
  }
  for (const std::string& part : parts) {
    if (!IsWindowsName(part)) {
      return "has a name Windows cannot hold (" + ShownName(part) + ")";
    }
  }
  return {};
}

std::filesystem::path PathUnder(const std::filesystem::path& base, const std::string& relative) {
  std::filesystem::path path = base;
  for (const std::string& part : NameParts(relative)) {
    path /= platform::MatchFolderEntry(path, part);
  }
  return path;
}

}  // namespace avimor
