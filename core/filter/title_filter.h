// Finding aircraft among hundreds: a list narrowed to the entries whose titles contain a text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lists/aircraft_list.h"

namespace avimor {

// A text in the form find compares: the text as shown (see ShownText), with Unicode full case
// folding ("Straße" and "STRASSE" become one) and without its accents ("É" is "e"), so that what a
// person types matches what the lists show whatever its capitals, with or without the accents a
// keyboard makes hard to type on capitals, and however the keyboard composed them.
std::string FoldedForFind(std::string_view bytes);

// What a person typed into the find field or gave as --filter, ready to test titles against.
class TitleFilter {
 public:
  TitleFilter(std::string_view typed, bool showMultiple);

  // True when the title an entry stands for contains the typed text; an empty text is in every
  // title. With the multiple-aircraft display on, the "!M<digits>->" a shared folder's entries
  // begin with is not part of the title.
  bool Matches(std::string_view entry) const;

 private:
  std::string folded_;
  bool showMultiple_;
};

// The indexes, in list order, of the entries of `list` that match `filter`.
std::vector<int> MatchingEntries(const AircraftList& list, std::string_view filter, bool showMultiple);

}  // namespace avimor
