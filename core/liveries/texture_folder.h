// How a livery's texture= value names its folder: "texture" for an empty value, "texture.X" for X.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace avimor {

inline constexpr std::string_view kPlainTextureFolder = "texture";

// The folder the simulator reads a section's textures from.
std::string TextureFolderName(std::string_view textureValue);

// The texture= value that names `folderName` ("texture.Red" gives "Red", "texture" gives ""), in
// any capitals; nothing for a folder that is no texture folder.
std::optional<std::string> TextureValueOf(std::string_view folderName);

}  // namespace avimor
