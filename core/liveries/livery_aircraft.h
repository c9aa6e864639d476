// The aircraft a livery command works on: found from one of its titles, as the available list
// finds an entry's folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/workspace.h"

namespace avimor {

struct LiveryAircraft {
  std::filesystem::path aircraftFolder;  // the simulator's aircraft folder, on this machine
  std::string folder;                    // the aircraft's folder name in it
  std::filesystem::path Folder() const { return aircraftFolder / folder; }
  std::filesystem::path Cfg() const;
};

// The aircraft of the current simulator whose aircraft.cfg or aircraft.csl holds `title`; nothing
// when none does.
std::optional<LiveryAircraft> FindLiveryAircraft(Workspace& workspace, std::string_view title);

}  // namespace avimor
