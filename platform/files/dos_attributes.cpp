#include "platform/files/dos_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace avimor::platform {
namespace fs = std::filesystem;
namespace {

// Wine and Samba keep the attributes that have no permission bit here, as "0x" and hex digits.
constexpr char kDosAttribName[] = "user.DOSATTRIB";
constexpr std::uint32_t kStoredAttributes = kAttrHidden | kAttrSystem | kAttrArchive;
constexpr std::size_t kUsualValueSize = 256;

// What a file without the extended attribute is: Wine shows every file as an archive.
std::uint32_t StoredDefault(mode_t mode) {
  return S_ISDIR(mode) ? 0u : std::uint32_t{kAttrArchive};
}

bool IsUnsupported(int error) {
  return error == ENOTSUP || error == EOPNOTSUPP;
}

std::optional<std::string> ReadStoredValue(const fs::path& path) {
  std::string value(kUsualValueSize, '\0');
  ssize_t size = lgetxattr(path.c_str(), kDosAttribName, value.data(), value.size());
  if (size < 0 && errno == ERANGE) {
    size = lgetxattr(path.c_str(), kDosAttribName, nullptr, 0);
    if (size >= 0) {
      value.resize(static_cast<std::size_t>(size));
      size = lgetxattr(path.c_str(), kDosAttribName, value.data(), value.size());
    }
  }
  if (size < 0) {
    return std::nullopt;
  }
  value.resize(static_cast<std::size_t>(size));
  return value;
}

// Reads the text Wine writes ("0x2") and Samba 4's form, where that text ends with a NUL and a
// binary record follows; anything else is not understood, as Wine does not understand it.
std::optional<std::uint32_t> ParseStoredValue(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  if (value.size() < 3 || value.substr(0, 2) != "0x") {
    return std::nullopt;
  }
  std::uint32_t bits = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data() + 2, end, bits, 16);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return bits & kStoredAttributes;
}

std::uint32_t StoredAttributes(const fs::path& path, mode_t mode) {
  const std::optional<std::string> value = ReadStoredValue(path);
  const std::optional<std::uint32_t> bits = value ? ParseStoredValue(*value) : std::nullopt;
  return bits.value_or(StoredDefault(mode));
}

// Writes the short form without a NUL, exactly as Wine writes it, which every Wine and Samba
// reads; a file back to the default loses the attribute, as Wine leaves files.
bool WriteStoredAttributes(const fs::path& path, mode_t mode, std::uint32_t bits) {
  if (bits == StoredAttributes(path, mode)) {
    return true;
  }
  int result;
  if (bits == StoredDefault(mode)) {
    result = lremovexattr(path.c_str(), kDosAttribName);
    if (result != 0 && errno == ENODATA) {
      return true;
    }
  } else {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(bits));
    result = lsetxattr(path.c_str(), kDosAttribName, text, static_cast<std::size_t>(length), 0);
  }
  return result == 0 || IsUnsupported(errno);
}

mode_t ProcessUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:")) {
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
    }
  }
  return 022;
}

}  // namespace

std::uint32_t DosAttributesOf(const fs::path& path, const struct stat& status) {
  std::uint32_t attributes = S_ISDIR(status.st_mode) ? std::uint32_t{kAttrDirectory} : 0u;
  if (IsReadOnlyMode(status.st_mode)) {
    attributes |= kAttrReadOnly;
  }
  return attributes | StoredAttributes(path, status.st_mode);
}

mode_t NewFileMode() {
  return 0666 & ~ProcessUmask();
}

std::optional<std::uint32_t> GetDosAttributes(const fs::path& file) {
  struct stat status;
  if (lstat(file.c_str(), &status) != 0) {
    return std::nullopt;
  }
  return DosAttributesOf(file, status);
}

bool SetDosAttributes(const fs::path& file, std::uint32_t attributes) {
  struct stat status;
  if (lstat(file.c_str(), &status) != 0 || S_ISLNK(status.st_mode)) {
    return false;
  }
  const mode_t oldMode = status.st_mode & 07777;
  mode_t newMode = oldMode;
  const bool readOnly = (attributes & kAttrReadOnly) != 0;
  if (!S_ISDIR(status.st_mode)) {
    if (readOnly) {
      newMode &= ~mode_t{0222};
    } else if (IsReadOnlyMode(oldMode)) {
      // Write access comes back for the owner, and for the others who may read, as the umask allows.
      newMode |= S_IWUSR | (((oldMode & 044) >> 1) & ~ProcessUmask());
    }
  }
  const auto changeMode = [&] { return newMode == oldMode || chmod(file.c_str(), newMode) == 0; };
  const auto changeStored = [&] {
    return WriteStoredAttributes(file, status.st_mode, attributes & kStoredAttributes);
  };
  // Setting an extended attribute needs write access, so it happens while the file is writable.
  return readOnly ? changeStored() && changeMode() : changeMode() && changeStored();
}

bool IsReadOnly(const fs::path& file) {
  struct stat status;
  return lstat(file.c_str(), &status) == 0 && IsReadOnlyMode(status.st_mode);
}

}  // namespace avimor::platform
