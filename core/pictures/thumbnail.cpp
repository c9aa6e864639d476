#include "core/pictures/thumbnail.h"

#include "core/catalogue/file_lines.h"
#include "core/catalogue/fltsim_sections.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/pictures/picture_lookup.h"
#include "platform/image/image.h"

namespace avimor {
namespace {

// The whole text of a configuration file on disk; nothing when it cannot be read.
std::optional<std::string> ReadConfigText(const platform::DriveMap& drives, std::string_view cfgPath) {
  FileLines file;
  std::string text;
  try {
    if (!file.Open(drives.ToHost(cfgPath))) {
      return std::nullopt;
    }
    for (std::string line; file.ReadLine(line);) {
      text += line + '\n';
    }
  } catch (const platform::FileError&) {
    // A file that fails now gives no thumbnail; the default picture shows.
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> TextureOfTitle(std::string_view configText, std::string_view title) {
  for (const FltsimSection& section : ReadFltsimSections(configText)) {
    if (!section.title.empty() && section.title == title) {
      return section.texture;
    }
  }
  return std::nullopt;
}

std::string ThumbnailName(std::string_view texture) {
  return (texture.empty() ? std::string("texture") : "texture." + std::string(texture)) + "\\thumbnail.jpg";
}

std::optional<std::string> FindThumbnail(const platform::DriveMap& drives, std::string_view folderPath,
                                         std::string_view cfgPath, std::string_view title) {
  const std::optional<std::string> text = ReadConfigText(drives, cfgPath);
  const std::optional<std::string> texture = text ? TextureOfTitle(*text, title) : std::nullopt;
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
                                                  std::string_view folderName, std::string_view title) {
  const std::optional<std::string> config = ReadArchiveConfig(workspace, archivePath, folderName);
  const std::optional<std::string> texture = config ? TextureOfTitle(*config, title) : std::nullopt;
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
