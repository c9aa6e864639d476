// The liveries' part of the check: what in the [fltsim.N] sections of one aircraft.cfg the simulator
// never reads, or reads and cannot show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/check/finding.h"

namespace avimor {

// The findings of the aircraft.cfg text of the aircraft folder `folder`, whose own folders are
// `folders`, as listed: sections after a gap in the numbers, a number used twice,
// and a texture= or model= naming a texture.X or model.X folder that the aircraft folder lacks.
// An empty texture= or model= names the plain "texture" or "model" folder, which is not looked for:
// many aircraft have no texture folder of their own and take the simulator's shared textures, and
// a folder without its plain model is a fault of the whole aircraft, not of one livery.
std::vector<Finding> CheckLiveries(const std::string& folder, std::string_view configText,
                                   const std::vector<std::string>& folders);

}  // namespace avimor
