// An aircraft with two liveries and the repaint downloads the livery tests add to it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace avimor::test {

// The aircraft.cfg of Cub: a comment line, [fltsim.0] "Piper Cub" on the plain texture folder,
// [fltsim.1] "Piper Cub Yellow" on texture.Yellow, then [General] and [flight_tuning]; every line
// ended with `end`.
std::string CubCfg(std::string_view end);
// Makes `folder` hold `cfg` as its aircraft.cfg, a texture folder and a texture.Yellow folder.
void MakeLiveryCub(const std::filesystem::path& folder, const std::string& cfg);

// cub_red.zip: texture.Red and a readme.txt holding its block, "Piper Cub Red", in the middle of
// words for the reader.
std::filesystem::path MakeRedRepaint(const std::filesystem::path& folder);
// cub_blue.7z: "Cub Blue/texture.Blue" and no block.
std::filesystem::path MakeBlueRepaint(const std::filesystem::path& folder);

// Every file and folder below a folder with its bytes ("<folder>" for a folder).
std::map<std::string, std::string> TreeBelow(const std::filesystem::path& folder);

}  // namespace avimor::test
