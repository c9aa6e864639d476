// A livery's block: the lines of one [fltsim.N] section below its header, as they go into an
// aircraft.cfg under the number it is given there. Lines keep their bytes; only the title= and
// texture= lines are ever rewritten.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/fltsim_sections.h"

namespace avimor {

struct LiveryBlock {
  std::vector<std::string> lines;  // without the header line and without line ends
};

// The lines of a section of an aircraft.cfg below its header, less the blank lines that end it.
LiveryBlock BlockOfSection(std::string_view fileText, const FltsimSection& section);

// A block found in a download's note or configuration file, and what its texture= names.
struct NoteBlock {
  std::string texture;
  LiveryBlock block;
};

// The blocks of a download's note or configuration file. A note numbers its block "[fltsim.X]"
// (or ".x", ".N", ".?") for the user to fill in, which the simulator never reads as a section, so
// such a header counts as a numbered one here: Add Livery gives every block its number anyway. A
// note often goes on with prose after the block: a block ends at the first line that is no
// "key=value", comment or blank line.
std::vector<NoteBlock> BlocksOfNote(std::string_view text);

// The title the simulator reads from its first title line, the value after '=' less the blanks
// around it; nothing without one.
std::optional<std::string> BlockTitle(const LiveryBlock& block);

// The first title line becomes "title=" and `title` (in its own capitals when it is written
// so), which the available list reads as `title` too; a block without one gets it first.
void SetBlockTitle(LiveryBlock& block, std::string_view title);

// The texture= line names `value` (a block without one gets it after its title line).
void SetBlockTexture(LiveryBlock& block, std::string_view value);

// "[fltsim.N]" and the lines, each ended with `lineEnd`, and a blank line after them.
std::string BlockText(int number, const LiveryBlock& block, std::string_view lineEnd);

}  // namespace avimor
