// The one reader of the [fltsim.N] sections of an aircraft.cfg: the aircraft (liveries) the simulator
// offers from one folder, with the byte range of each so that an edit can leave the rest of the file
// byte for byte.
//
// It reads as the available list reads (GetAcftNames), so that the two agree:
// - the text is split into lines in text mode: LF ends a line and a CR just before it belongs to the
//   end; a last line without an end is still a line; no byte is converted (Windows-1252 or UTF-8);
// - reading stops at the "[forcefeedback]" marker line, as the list's does: sections after it have
//   no list entry, so they are not returned, and the section before it ends at the marker;
// - a section header is a line that begins with '[' and holds a ']'; an indented line is never a
//   header, as an indented title line is never a title;
// - [fltsim.N] is matched in any capitals, N being what lies between "fltsim." and the first ']'.
//   The simulator asks for fltsim.0, fltsim.1, ... by name, so only a plain decimal number is a
//   number: "[fltsim.01]", "[fltsim.1a]", "[fltsim.]" or "[fltsim.-1]" are sections of another kind,
//   which the simulator never reads as an aircraft;
// - the title is the section's first title line read exactly as the list reads it (ListTitleOfLine):
//   "!<Unnamed>" for an empty value, and empty only for a section without a title line, which has no
//   list entry. A second title line in one section is a list entry that no section names;
// - texture= and model= are keys at the line's start, in any capitals, with blanks allowed before the
//   '='; the first of each in a section counts, as the Windows profile readers take it; the value
//   ends at a ';' or "//" comment and is trimmed of blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace avimor {

struct FltsimSection {
  int number;              // N of [fltsim.N]
  std::string title;       // as the available list shows it; empty when the section has no title line
  std::string texture;     // value of texture= (trimmed; empty: the plain "texture" folder)
  std::string model;       // value of model= (trimmed; empty: the plain "model" folder)
  std::size_t begin, end;  // the whole section: from the '[' of its header line to the start of the
                           // next header line, the marker, or the end of the text
};

// The [fltsim.N] sections of the text of an aircraft.cfg, in file order.
std::vector<FltsimSection> ReadFltsimSections(std::string_view fileText);

// The smallest number that no section uses and `taken` does not hold. The simulator reads
// fltsim.0, fltsim.1, ... and stops at the first number missing, so with no `taken` this is where
// it stops, and a new section numbered so fills a gap before the numbers go on.
int NextFreeNumber(const std::vector<FltsimSection>& sections, const std::vector<int>& taken = {});

}  // namespace avimor
