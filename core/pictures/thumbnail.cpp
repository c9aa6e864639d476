#include "core/pictures/thumbnail.h"

#include "core/catalogue/file_lines.h"
#include "core/catalogue/memory_lines.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/pictures/picture_lookup.h"
#include "core/text_compare.h"
#include "platform/image/image.h"

namespace avimor {
namespace {

constexpr std::string_view kTextureKey = "texture";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of a "texture = X" line, or nothing for any other line.
std::optional<std::string_view> TextureValue(std::string_view line) {
  if (!StartsWithNoCase(line, kTextureKey)) {
    return std::nullopt;
  }
  const std::string_view rest = Trimmed(line.substr(kTextureKey.size()));
  if (rest.empty() || rest.front() != '=') {
    return std::nullopt;
  }
  return Trimmed(rest.substr(1));
}

}  // namespace

std::optional<std::string> TextureOfTitle(LineSource& lines, int index) {
  int titles = 0;
  bool holdsTitle = false;
  std::string texture;
  std::string line;
  while (lines.ReadLine(line)) {
    if (StartsWithNoCase(line, "[forcefeedback]")) {
      break;
    }
    if (!line.empty() && line.front() == '[') {
      if (holdsTitle) {
        return texture;
      }
      texture.clear();
    } else if (StartsWithNoCase(line, "title")) {
      holdsTitle = holdsTitle || titles == index;
      ++titles;
    } else if (const std::optional<std::string_view> value = TextureValue(line)) {
      texture = *value;
    }
  }
  return holdsTitle ? std::optional<std::string>(texture) : std::nullopt;
}

std::string ThumbnailName(std::string_view texture) {
  return (texture.empty() ? std::string("texture") : "texture." + std::string(texture)) + "\\thumbnail.jpg";
}

std::optional<std::string> FindThumbnail(const platform::DriveMap& drives, std::string_view folderPath,
                                         std::string_view cfgPath, int index) {
  FileLines lines;
  std::optional<std::string> texture;
  try {
    if (!lines.Open(drives.ToHost(cfgPath))) {
      return std::nullopt;
    }
    texture = TextureOfTitle(lines, index);
  } catch (const platform::FileError&) {
    // A configuration file that cannot be read gives no thumbnail; the default picture shows.
    return std::nullopt;
  }
  if (!texture) {
    return std::nullopt;
  }
  std::string path = std::string(folderPath) + ThumbnailName(*texture);
  if (!PictureFileOpens(drives, path)) {
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> FindThumbnailInArchive(Workspace& workspace, std::string_view archivePath,
                                                  std::string_view folderName, int index) {
  const std::optional<std::string> config = ReadArchiveConfig(workspace, archivePath, folderName);
  if (!config) {
    return std::nullopt;
  }
  MemoryLines lines(*config);
  const std::optional<std::string> texture = TextureOfTitle(lines, index);
  if (!texture) {
    return std::nullopt;
  }
  std::string entry = std::string(folderName) + "\\" + ThumbnailName(*texture);
  if (ExtractArchiveEntry(workspace, archivePath, entry, platform::kMaxPictureFileBytes) != 0) {
    return std::nullopt;
  }
  return entry;
}

}  // namespace avimor
