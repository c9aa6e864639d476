// The one reader of aircraft configuration files ("aircraft.cfg", "aircraft.csl").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/line_source.h"

namespace avimor {

// The list text of an aircraft whose title is empty.
inline constexpr std::string_view kUnnamedTitle = "!<Unnamed>";

// Reads titles and panel values up to the "[forcefeedback]" marker or the end. Only how a line
// begins matters and nothing is trimmed: the value is the line less its first six characters.
// Title k is set for k below the result; entries past it keep what the caller left there.
// `panelLines` is emptied first and then holds exactly this file's panel values.
int GetAcftNames(LineSource& lines, std::vector<std::string>& titles, std::vector<std::string>& panelLines);

// The panel value paired with title k: empty when the file supplied fewer panel lines.
std::string PanelLineAt(const std::vector<std::string>& panelLines, int index);

}  // namespace avimor
