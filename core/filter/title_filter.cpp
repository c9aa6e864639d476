#include "core/filter/title_filter.h"

#include <algorithm>

#include "core/catalogue/available_scan.h"
#include "core/text_compare.h"

namespace avimor {

bool ContainsNoCase(std::string_view text, std::string_view part) {
  const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                 [](char x, char y) { return FoldCase(x) == FoldCase(y); });
  return found != text.end() || part.empty();
}

bool EntryMatchesFilter(std::string_view entry, std::string_view filter, bool showMultiple) {
  return ContainsNoCase(StripMultiPrefix(entry, showMultiple), filter);
}

std::vector<int> MatchingEntries(const AircraftList& list, std::string_view filter, bool showMultiple) {
  std::vector<int> matching;
  const int count = list.Count();
  for (int index = 0; index < count; ++index) {
    if (EntryMatchesFilter(list.Text(index), filter, showMultiple)) {
      matching.push_back(index);
    }
  }
  return matching;
}

}  // namespace avimor
