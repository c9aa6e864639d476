/*
 * Checks how titles and panel lines are read from the text of an aircraft configuration.
 * GetAcftNames takes lines from memory, writes titles into the caller's list, replaces the panel
 * list and returns the number of titles. The two lists are treated differently: titles past the
 * returned count are old values, so callers must go by the count, while PanelLineAt covers a panel
 * list shorter than the titles.
 */
#include <gtest/gtest.h>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/memory_lines.h"

namespace avimor {
namespace {

struct ConfigCase {
  std::string name;
  std::string text;
  std::vector<std::string> titles;
  std::vector<std::string> panels;
};

class GetAcftNamesTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(GetAcftNamesTest, ReadsTitlesAndPanelsInFileOrder) {
  const ConfigCase& c = GetParam();
  MemoryLines lines(c.text);
  std::vector<std::string> titles;
  // Must be gone afterwards, even when the text holds no panel line.
  std::vector<std::string> panels = {"left over"};
  const int count = GetAcftNames(lines, titles, panels);
  ASSERT_EQ(count, static_cast<int>(c.titles.size()));
  // The list may be longer than the count, so it is cut before the comparison.
  titles.resize(count);
  EXPECT_EQ(titles, c.titles);
  EXPECT_EQ(panels, c.panels);
}

// A line counts when it begins with the keyword in either case; the one character after the five
// letters is skipped and the rest is the value. So "titles=Plural" gives "=Plural", "title =
// Spitfire" gives "= Spitfire" and "panel_x=odd" gives "x=odd". An empty value becomes !<Unnamed>
// for a title but stays empty for a panel.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetAcftNamesTest,
    testing::Values(
        ConfigCase{"TwoAircraft",
                   "[fltsim.0]\r\ntitle=Cessna 172\r\npanel=\r\n[fltsim.1]\r\ntitle=Cessna 172 Floats\r\n"
                   "panel=floats\r\n",
                   {"Cessna 172", "Cessna 172 Floats"},
                   {"", "floats"}},
        ConfigCase{"EmptyTitleIsUnnamed", "title=\n", {"!<Unnamed>"}, {}},
        ConfigCase{"BareTitleWordIsUnnamed", "title", {"!<Unnamed>"}, {}},
        ConfigCase{"KeywordIgnoresCase", "TITLE=Piper Cub\nPaNeL=cub\n", {"Piper Cub"}, {"cub"}},
        ConfigCase{"NothingIsTrimmed",
                   "title = Spitfire\ntitle=Spitfire Mk IX \n",
                   {"= Spitfire", "Spitfire Mk IX "},
                   {}},
        ConfigCase{
            "IndentedLinesAreNotTitles", " title=Hidden\n\ttitle=Hidden too\ntitle=Shown\n", {"Shown"}, {}},
        ConfigCase{"ReadingStopsAtForceFeedback",
                   "title=Before\n[ForceFeedback] ; effects follow\ntitle=After\npanel=after\n",
                   {"Before"},
                   {}},
        ConfigCase{
            "OnlyTheBeginningCounts", "titles=Plural\npanel_x=odd\nmy title=no\n", {"=Plural"}, {"x=odd"}},
        ConfigCase{"LastLineWithoutEnd", "title=First\r\ntitle=Last", {"First", "Last"}, {}},
        ConfigCase{"NoTitles", "[general]\natc_type=CESSNA\n", {}, {}},
        ConfigCase{"ShortLinesAreSkipped", "tit\npan\n\ntitle=A\n", {"A"}, {}},
        ConfigCase{"BytesAreKept",
                   "title=Fokker Dr.I \xE2\x80\x94 rot\ntitle=Caf\xE9\n",
                   {"Fokker Dr.I \xE2\x80\x94 rot", "Caf\xE9"},
                   {}}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

TEST(GetAcftNames, PanelListHoldsOnlyTheLastFileRead) {
  std::vector<std::string> titles;
  std::vector<std::string> panels;
  MemoryLines five("title=A\npanel=1\npanel=2\npanel=3\npanel=4\npanel=5\n");
  GetAcftNames(five, titles, panels);
  ASSERT_EQ(panels.size(), 5u);

  // Three titles but one panel line: position 0 gives x, and positions 1 and 2 give an empty text.
  // Had the five lines of the first file stayed, 2 and 3 would appear there.
  MemoryLines three("title=X\npanel=x\ntitle=Y\ntitle=Z\n");
  ASSERT_EQ(GetAcftNames(three, titles, panels), 3);
  EXPECT_EQ(PanelLineAt(panels, 0), "x");
  EXPECT_EQ(PanelLineAt(panels, 1), "");
  EXPECT_EQ(PanelLineAt(panels, 2), "");
}

TEST(GetAcftNames, EntriesPastTheCountKeepTheCallersValues) {
  std::vector<std::string> titles = {"old 0", "old 1", "old 2"};
  std::vector<std::string> panels;
  MemoryLines one("title=New\n");
  ASSERT_EQ(GetAcftNames(one, titles, panels), 1);
  EXPECT_EQ(titles[0], "New");
  // One title was read, so position 1 still holds what the caller put there.
  EXPECT_EQ(titles[1], "old 1");
}

}  // namespace
}  // namespace avimor
