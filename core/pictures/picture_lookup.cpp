#include "core/pictures/picture_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/catalogue/mothballed_catalogue.h"
#include "platform/files/files.h"
#include "platform/image/image.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// Opens for reading only, as a sharing open does: nothing is locked. O_NONBLOCK keeps a FIFO
// by a picture's name from stopping the window.
bool CanOpenForReading(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(fd);
  return regular;
}

// The parts of an entry name between its separators ("\" or "/"); empty parts collapse, as they
// do when the name is mapped to a host path.
std::vector<std::string_view> NameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  while (!name.empty()) {
    const std::size_t end = name.find_first_of("\\/");
    const std::string_view part = name.substr(0, end);
    if (!part.empty()) {
      parts.push_back(part);
    }
    name.remove_prefix(end == std::string_view::npos ? name.size() : end + 1);
  }
  return parts;
}

bool StaysInItsFolder(const std::vector<std::string_view>& parts) {
  for (const std::string_view part : parts) {
    if (part == "." || part == "..") {
      return false;
    }
  }
  return !parts.empty();
}

// An entry stored read-only comes out read-only, and a read-only file cannot be deleted.
void ClearReadOnly(const fs::path& file) {
  const std::optional<std::uint32_t> attributes = platform::GetDosAttributes(file);
  if (attributes && (*attributes & platform::kAttrReadOnly) && !(*attributes & platform::kAttrDirectory)) {
    platform::SetDosAttributes(file, *attributes & ~platform::kAttrReadOnly);
  }
}

}  // namespace

bool FindPictureFile(const platform::DriveMap& drives, std::string& basePath) {
  for (const std::string_view extension : kPictureExtensions) {
    std::string candidate = basePath + std::string(extension);
    if (PictureFileOpens(drives, candidate)) {
      basePath = std::move(candidate);
      return true;
    }
  }
  return false;
}

bool PictureFileOpens(const platform::DriveMap& drives, std::string_view path) {
  return CanOpenForReading(drives.ToHost(path));
}

bool FindPictureInArchive(Workspace& workspace, std::string_view archivePath, std::string& entryBase) {
  std::error_code error;
  const fs::path archive = workspace.drives.ToHost(archivePath);
  if (archive.empty() || !fs::exists(archive, error)) {
    return false;
  }
  for (const std::string_view extension : kPictureExtensions) {
    std::string candidate = entryBase + std::string(extension);
    if (ExtractArchiveEntry(workspace, archivePath, candidate, platform::kMaxPictureFileBytes) == 0) {
      entryBase = std::move(candidate);
      return true;
    }
  }
  return false;
}

std::string UnpackedPicturePath(const Workspace& workspace, std::string_view entryName) {
  return workspace.settings.m_TempFolder + '\\' + std::string(entryName);
}

bool DeleteUnpackedPicture(const Workspace& workspace, std::string_view entryName) {
  const std::vector<std::string_view> parts = NameParts(entryName);
  if (!StaysInItsFolder(parts)) {
    return false;
  }
  const fs::path file = workspace.drives.ToHost(UnpackedPicturePath(workspace, entryName));
  if (file.empty()) {
    return false;
  }
  ClearReadOnly(file);
  const bool deleted = platform::DeleteFile(file);
  // The folders the name put below the temporary folder, innermost first; one that still holds
  // something stays, and so do those above it.
  fs::path folder = file.parent_path();
  for (std::size_t depth = parts.size() - 1; depth > 0 && platform::RemoveFolder(folder); --depth) {
    folder = folder.parent_path();
  }
  return deleted;
}

std::string PictureErrorText(int errorNumber, std::string_view path, std::string_view errorText) {
  return "Error " + std::to_string(errorNumber) + " decoding " + std::string(path) + ": " +
         std::string(errorText);
}

}  // namespace avimor
