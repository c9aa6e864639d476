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
        // Letters beyond ASCII fold as Unicode folds them, on the text as the lists show it: a title
        // stored in Windows-1252 is found by what it shows.
        FilterCase{"AccentedCapitalIsItsSmallLetter",
                   {"\xC3\x89meraude CP.301", "Cub"},
                   "\xC3\xA9meraude",
                   false,
                   {"\xC3\x89meraude CP.301"}},
        FilterCase{"Utf8TitleInCapitals",
                   {"\xC3\x89meraude CP.301", "Cub"},
                   "\xC3\x89MERAUDE",
                   false,
                   {"\xC3\x89meraude CP.301"}},
        // Accents may be left out, as on capitals they often are; an accent typed finds both.
        FilterCase{"AccentsLeftOut",
                   {"\xC3\x89meraude CP.301", "Cub"},
                   "EMERAUDE",
                   false,
                   {"\xC3\x89meraude CP.301"}},
        FilterCase{"AccentTyped",
                   {"Cafe Racer", "Caf\xE9 Racer", "Cub"},
                   "CAF\xC3\x89",
                   false,
                   {"Cafe Racer", "Caf\xE9 Racer"}},
        FilterCase{"Windows1252TitleByItsShownLetters",
                   {"Caf\xE9 Racer", "Concorde"},
                   "caf\xC3\xA9",
                   false,
                   {"Caf\xE9 Racer"}},
        FilterCase{
            "Windows1252TitleInCapitals", {"Caf\xE9 Racer"}, "CAF\xC3\x89 R", false, {"Caf\xE9 Racer"}},
        FilterCase{"Windows1252HighCodeFolds",
                   {"\x8A"
                    "koda Aero"},
                   "\xC5\xA1koda",
                   false,
                   {"\x8A"
                    "koda Aero"}},
        FilterCase{"SharpSIsDoubleS",
                   {"Stra\xC3\x9F"
                    "enflieger",
                    "Strasse"},
                   "STRASSENF",
                   false,
                   {"Stra\xC3\x9F"
                    "enflieger"}},
        FilterCase{"DoubleSFindsSharpS",
                   {"Gro\xDF"
                    "e Tante Ju"},
                   "grosse",
                   false,
                   {"Gro\xDF"
                    "e Tante Ju"}},
        FilterCase{
            "UmlautCapitals", {"\xC3\x84rger Flugzeug"}, "\xC3\xA4RGER", false, {"\xC3\x84rger Flugzeug"}},
        FilterCase{"GreekAndCyrillic",
                   {"\xCE\x9F\xCE\xBB\xCF\x8D\xCE\xBC\xCF\x80\xCE\xB9\xCE\xB1", "\xD0\xA2\xD1\x83-154"},
                   "\xCE\x8E\xCE\x9C\xCE\xA0",
                   false,
                   {"\xCE\x9F\xCE\xBB\xCF\x8D\xCE\xBC\xCF\x80\xCE\xB9\xCE\xB1"}},
        FilterCase{"CyrillicCapitals",
                   {"\xD0\xA2\xD1\x83-154"},
                   "\xD1\x82\xD0\xA3",
                   false,
                   {"\xD0\xA2\xD1\x83-154"}},
        // A keyboard may give an accent as a letter and a combining mark.
        FilterCase{"DecomposedTypingFindsComposedTitle",
                   {"Caf\xE9 Racer"},
                   "cafe\xCC\x81",
                   false,
                   {"Caf\xE9 Racer"}},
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
