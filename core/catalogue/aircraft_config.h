// The one reader of aircraft configuration files ("aircraft.cfg", "aircraft.csl").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/line_source.h"

namespace avimor {

// The list text of an aircraft whose title is empty.
inline constexpr std::string_view kUnnamedTitle = "!<Unnamed>";

// The list text of a title line (one that begins with "title" in any capitals): the line less its
// first six characters, or kUnnamedTitle when that is empty. Nothing when the line is no title line.
std::optional<std::string> ListTitleOfLine(std::string_view line);

// True for the "[forcefeedback]" marker line, where reading for the list stops.
bool IsEndMarkerLine(std::string_view line);

// Reads titles and panel values up to the "[forcefeedback]" marker or the end. Only how a line
// begins matters and nothing is trimmed: the value is the line less its first six characters.
// Title k is set for k below the result; entries past it keep what the caller left there.
// `panelLines` is emptied first and then holds exactly this file's panel values.
int GetAcftNames(LineSource& lines, std::vector<std::string>& titles, std::vector<std::string>& panelLines);

// The panel value paired with title k: empty when the file supplied fewer panel lines.
std::string PanelLineAt(const std::vector<std::string>& panelLines, int index);

}  // namespace avimor
