#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/filter/title_filter.h"
#include "core/lists/sorted_list.h"

namespace avimor {
namespace {

struct FilterCase {
  std::string name;
  std::vector<std::string> entries;
  std::string filter;
  bool showMultiple;
  std::vector<std::string> shown;
};

class TitleFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(TitleFilterTest, NarrowsTheListToMatchingTitles) {
  SortedList list;
  for (const std::string& entry : GetParam().entries) {
    list.Add(entry);
  }
  std::vector<std::string> shown;
  for (const int index : MatchingEntries(list, GetParam().filter, GetParam().showMultiple)) {
    shown.push_back(list.Text(index));
  }
  EXPECT_EQ(shown, GetParam().shown);
}

const std::vector<std::string> kFleet = {"Cessna Skyhawk 172SP", "Piper J-3 Cub", "DHC2 Beaver",
                                         "Cessna Skyhawk 172SP Paint1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleFilterTest,
    testing::Values(
        FilterCase{"EmptyFilterShowsEverything",
                   kFleet,
                   "",
                   false,
                   {"Cessna Skyhawk 172SP", "Cessna Skyhawk 172SP Paint1", "DHC2 Beaver", "Piper J-3 Cub"}},
        FilterCase{"CapitalsDoNotCount",
                   kFleet,
                   "sKYHAWK",
                   false,
                   {"Cessna Skyhawk 172SP", "Cessna Skyhawk 172SP Paint1"}},
        FilterCase{"AnywhereInTheTitle", kFleet, "j-3 c", false, {"Piper J-3 Cub"}},
        FilterCase{"MatchesNothing", kFleet, "Concorde", false, {}},
        FilterCase{"LongerThanAnyTitle", {"Cub"}, "Cub Cub Cub", false, {}},
        // Only ASCII letters fold: an accented capital is not its small letter.
        FilterCase{"NonAsciiBytesCompareExactly",
                   {"\xC3\x89tendard", "\xC3\xA9tendard"},
                   "\xC3\xA9t",
                   false,
                   {"\xC3\xA9tendard"}},
        FilterCase{"MultiplePrefixIsNoPartOfTheTitle", {"!M1->Cub", "!M2->Beaver", "Mooney"}, "M1", true, {}},
        FilterCase{"MultipleTitleMatches",
                   {"!M1->Cub", "!M2->Beaver", "Mooney"},
                   "b",
                   true,
                   {"!M1->Cub", "!M2->Beaver"}},
        // Without the multiple display an entry is all title, prefix-like text included.
        FilterCase{"PrefixCountsWithoutMultiple", {"!M1->Cub", "Mooney"}, "m1", false, {"!M1->Cub"}}),
    [](const testing::TestParamInfo<FilterCase>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
