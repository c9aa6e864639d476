// The thumbnails of FSX aircraft: each [fltsim.N] section names its texture folder with its
// texture= value, and FSX shows texture.<value>\thumbnail.jpg from it when the aircraft is chosen
// (texture\thumbnail.jpg when the value is empty). Avimor shows it when no aircraft picture is
// found beside the aircraft or in its archive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/workspace.h"
#include "platform/paths/paths.h"

namespace avimor {

// The texture= value of the first [fltsim.N] section titled `title` of an aircraft.cfg's text, as
// ReadFltsimSections reads it; nothing when no section has that title.
std::optional<std::string> TextureOfTitle(std::string_view configText, std::string_view title);

// The thumbnail's path below the aircraft's folder: "texture.<texture>\thumbnail.jpg", or
// "texture\thumbnail.jpg" for an empty texture value.
std::string ThumbnailName(std::string_view texture);

// The Windows-form path of the thumbnail of `title` in the aircraft folder `folderPath` (ending with
// a backslash) whose configuration file is `cfgPath`, when that thumbnail opens for reading in any
// capitals; nothing when the file cannot be read or has no such title or thumbnail.
std::optional<std::string> FindThumbnail(const platform::DriveMap& drives, std::string_view folderPath,
                                         std::string_view cfgPath, std::string_view title);

// The same for a mothballed aircraft: the thumbnail entry of `title` in the archive at `archivePath`
// of the aircraft folder `folderName`, read from the archive's configuration entry. When found, the
// entry ("<folderName>\texture.1\thumbnail.jpg") has been unpacked under m_TempFolder as
// FindPictureInArchive unpacks a picture, and must be removed with DeleteUnpackedPicture. Nothing
// when the archive has no configuration entry, no such title or no such thumbnail. Zip kit
// failures are thrown.
std::optional<std::string> FindThumbnailInArchive(Workspace& workspace, std::string_view archivePath,
                                                  std::string_view folderName, std::string_view title);

}  // namespace avimor
