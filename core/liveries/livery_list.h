// The liveries of an aircraft: one for each [fltsim.N] section of its aircraft.cfg, in file order,
// with the texture folder it reads and whether that folder is there.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace avimor {

struct Livery {
  int number = 0;
  std::string title;          // as the available list reads it
  std::string textureFolder;  // "texture.X", or "texture" for an empty texture=
  bool present = false;       // the aircraft folder holds that folder, in any capitals
};

std::vector<Livery> ListLiveries(const std::filesystem::path& aircraftFolder, std::string_view cfgText);

// True when `folder` holds a folder named `name` in any capitals.
bool HoldsFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace avimor
