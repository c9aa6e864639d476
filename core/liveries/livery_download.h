// What a livery download holds: its texture folders ("texture.X", anywhere in it) and the
// [fltsim.N] blocks of its .cfg and .txt files, each block paired with the texture folder its
// texture= names. Read as Install reads downloads: zip, 7z, RAR, tar or a plain folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/liveries/livery_block.h"

namespace avimor {

struct DownloadTexture {
  std::string folder;  // "texture.X" as the download names it
  std::string value;   // X, what texture= says
  std::optional<LiveryBlock> block;
};

struct LiveryDownload {
  std::filesystem::path download;
  std::vector<DownloadTexture> textures;  // in the download's order
  // The place of each file and folder of the texture folders: by stored name, the texture's index
  // and the name below the texture folder ("/" between parts; empty for the folder itself).
  std::map<std::string, std::pair<std::size_t, std::string>> places;
  std::uint64_t bytes = 0;  // what the texture folders' entries declare, each with its overhead
  std::string refusal;      // why nothing of it can be added, in a sentence; empty when it can
};

// A block goes with the texture folder its texture= names, in any capitals; when the download
// holds one texture folder and one block, they go together whatever texture= says. Throws
// platform::DownloadError when the download cannot be read.
LiveryDownload ReadLiveryDownload(const std::filesystem::path& download);

// Writes every texture folder of the download into `staging`, each under its own name. Throws
// platform::DownloadError and platform::FileError.
void UnpackTextures(const LiveryDownload& contents, const std::filesystem::path& staging);

}  // namespace avimor
