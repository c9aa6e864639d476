// The changes a livery command makes to the text of an aircraft.cfg. Everything outside the
// sections changed stays byte for byte, the file's own line ends and code page included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/fltsim_sections.h"

namespace avimor {

// The line end the file uses: CR LF when its first line ends so (or when it has no line end at
// all, as Windows programs write), else LF.
std::string_view LineEndOf(std::string_view fileText);

// `added` inserted after the last [fltsim.N] section (at the file's end when it has none), on a
// line of its own.
std::string WithSectionsAdded(std::string_view fileText, const std::vector<FltsimSection>& sections,
                              std::string_view added);

// The file without sections[index]; each section numbered above it is numbered one less, so the
// numbers leave no gap where it was. Only the number of their header lines changes.
std::string WithoutSection(std::string_view fileText, const std::vector<FltsimSection>& sections,
                           std::size_t index);

}  // namespace avimor
