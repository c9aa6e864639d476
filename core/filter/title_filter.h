// Finding aircraft among hundreds: a list narrowed to the entries whose titles contain a text.
#pragma once

#include <string_view>
#include <vector>

#include "core/lists/aircraft_list.h"

namespace avimor {

// True when `text` contains `part` without regard to case (ASCII letters fold, every other byte
// compares as itself); an empty part is in every text.
bool ContainsNoCase(std::string_view text, std::string_view part);

// True when the title an entry stands for contains `filter`: with the multiple-aircraft display on,
// the "!M<digits>->" a shared folder's entries begin with is not part of the title.
bool EntryMatchesFilter(std::string_view entry, std::string_view filter, bool showMultiple);

// The indexes, in list order, of the entries of `list` that match `filter`.
std::vector<int> MatchingEntries(const AircraftList& list, std::string_view filter, bool showMultiple);

}  // namespace avimor
