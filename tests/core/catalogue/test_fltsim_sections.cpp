#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/fltsim_sections.h"
#include "core/catalogue/memory_lines.h"

namespace avimor {
namespace {

struct ExpectedSection {
  int number;
  std::string title;
  std::string texture;
  std::string model;
  std::string text;  // the section's bytes, header to the next header

  bool operator==(const ExpectedSection&) const = default;
};

void PrintTo(const ExpectedSection& s, std::ostream* out) {
  *out << "[" << s.number << " title=\"" << s.title << "\" texture=\"" << s.texture << "\" model=\""
       << s.model << "\" text=\"" << s.text << "\"]";
}

struct SectionsCase {
  std::string name;
  std::string text;
  std::vector<ExpectedSection> sections;
};

std::vector<ExpectedSection> Read(const std::string& text) {
  std::vector<ExpectedSection> read;
  for (const FltsimSection& s : ReadFltsimSections(text)) {
    EXPECT_LE(s.begin, s.end);
    EXPECT_LE(s.end, text.size());
    read.push_back({s.number, s.title, s.texture, s.model, text.substr(s.begin, s.end - s.begin)});
  }
  return read;
}

class ReadFltsimSectionsTest : public testing::TestWithParam<SectionsCase> {};

TEST_P(ReadFltsimSectionsTest, ReadsEachSectionWithItsBytes) {
  EXPECT_EQ(Read(GetParam().text), GetParam().sections);
}

// The ranges are in file order and do not overlap, and what lies between them holds no fltsim header,
// so the file is exactly the text before, the sections and the gaps between them.
TEST_P(ReadFltsimSectionsTest, RangesReassembleTheFile) {
  const std::string& text = GetParam().text;
  std::string reassembled;
  std::size_t at = 0;
  for (const FltsimSection& s : ReadFltsimSections(text)) {
    ASSERT_LE(at, s.begin);
    const std::string between = text.substr(at, s.begin - at);
    EXPECT_EQ(Read(between), std::vector<ExpectedSection>()) << "between sections: " << between;
    reassembled += between + text.substr(s.begin, s.end - s.begin);
    at = s.end;
  }
  reassembled += text.substr(at);
  EXPECT_EQ(reassembled, text);
}

// A livery's title is the list entry it gives: the section titles are the list's titles, in order.
TEST_P(ReadFltsimSectionsTest, TitlesAreListEntries) {
  MemoryLines lines(GetParam().text);
  std::vector<std::string> listed;
  std::vector<std::string> panels;
  listed.resize(static_cast<std::size_t>(GetAcftNames(lines, listed, panels)));
  std::size_t next = 0;
  for (const FltsimSection& s : ReadFltsimSections(GetParam().text)) {
    if (s.title.empty()) {
      continue;
    }
    while (next < listed.size() && listed[next] != s.title) {
      ++next;
    }
    ASSERT_LT(next, listed.size()) << s.title << " is no list entry after the earlier sections'";
    ++next;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFltsimSectionsTest,
    testing::Values(
        SectionsCase{"TwoSectionsCrLf",
                     "[fltsim.0]\r\ntitle=Cub\r\ntexture=\r\nmodel=\r\n\r\n"
                     "[fltsim.1]\r\ntitle=Cub Red\r\ntexture=Red\r\n\r\n[General]\r\natc_type=PIPER\r\n",
                     {{0, "Cub", "", "", "[fltsim.0]\r\ntitle=Cub\r\ntexture=\r\nmodel=\r\n\r\n"},
                      {1, "Cub Red", "Red", "", "[fltsim.1]\r\ntitle=Cub Red\r\ntexture=Red\r\n\r\n"}}},
        SectionsCase{"TwoSectionsLf",
                     "[fltsim.0]\ntitle=Cub\n[fltsim.1]\ntitle=Cub Red\ntexture=Red\n",
                     {{0, "Cub", "", "", "[fltsim.0]\ntitle=Cub\n"},
                      {1, "Cub Red", "Red", "", "[fltsim.1]\ntitle=Cub Red\ntexture=Red\n"}}},
        SectionsCase{"HeaderAndKeysInAnyCapitals",
                     "[FLTSIM.0]\nTITLE=Cub\nTexture=Blue\nMODEL=float\n[FltSim.1]\ntitle=Cub 2\n",
                     {{0, "Cub", "Blue", "float", "[FLTSIM.0]\nTITLE=Cub\nTexture=Blue\nMODEL=float\n"},
                      {1, "Cub 2", "", "", "[FltSim.1]\ntitle=Cub 2\n"}}},
        SectionsCase{"NoNewlineAtTheEnd",
                     "[fltsim.0]\r\ntitle=Cub\r\ntexture=Blue",
                     {{0, "Cub", "Blue", "", "[fltsim.0]\r\ntitle=Cub\r\ntexture=Blue"}}},
        SectionsCase{"TitleReadAsTheListReadsIt",
                     "[fltsim.0]\ntitle = Spitfire \n[fltsim.1]\ntitle=\n[fltsim.2]\ntitles=Plural\n"
                     "[fltsim.3]\n title=Indented\n",
                     {{0, "= Spitfire ", "", "", "[fltsim.0]\ntitle = Spitfire \n"},
                      {1, std::string(kUnnamedTitle), "", "", "[fltsim.1]\ntitle=\n"},
                      {2, "=Plural", "", "", "[fltsim.2]\ntitles=Plural\n"},
                      {3, "", "", "", "[fltsim.3]\n title=Indented\n"}}},
        SectionsCase{"BlanksAroundKeysAndValuesTrimmed",
                     "[fltsim.0]\ntitle=Cub\ntexture  =  Blue Sky \t\r\nmodel\t= float \n",
                     {{0, "Cub", "Blue Sky", "float",
                       "[fltsim.0]\ntitle=Cub\ntexture  =  Blue Sky \t\r\nmodel\t= float \n"}}},
        SectionsCase{
            "CommentsAreNotValues",
            "; [fltsim.5] in a comment\n[fltsim.0]\n;texture=Commented\n//model=Commented\n"
            "title=Cub ; kept, as the list keeps it\ntexture=Blue ; the blue one\nmodel=float // floats\n",
            {{0, "Cub ; kept, as the list keeps it", "Blue", "float",
              "[fltsim.0]\n;texture=Commented\n//model=Commented\ntitle=Cub ; kept, as the list keeps it\n"
              "texture=Blue ; the blue one\nmodel=float // floats\n"}}},
        SectionsCase{
            "OtherSectionsBetween",
            "[General]\ntitle=Not a livery\n[fltsim.0]\ntitle=Cub\n[contact_points]\ntexture=Elsewhere\n"
            "[fltsim.1]\ntitle=Cub 2\n[views]\n",
            {{0, "Cub", "", "", "[fltsim.0]\ntitle=Cub\n"},
             {1, "Cub 2", "", "", "[fltsim.1]\ntitle=Cub 2\n"}}},
        SectionsCase{"OnlyPlainNumbersAreFltsimSections",
                     "[fltsim.01]\ntitle=Leading zero\n[fltsim.1a]\ntitle=Letter\n[fltsim.]\ntitle=None\n"
                     "[fltsim.-1]\n[fltsim]\n[fltsim.99999999999]\n[fltsim. 2]\n[fltsim.0]\ntitle=Read\n"
                     "[fltsim.10] ; after the bracket\ntitle=Ten\n",
                     {{0, "Read", "", "", "[fltsim.0]\ntitle=Read\n"},
                      {10, "Ten", "", "", "[fltsim.10] ; after the bracket\ntitle=Ten\n"}}},
        SectionsCase{"IndentedOrUnclosedBracketIsNoHeader",
                     "[fltsim.0]\ntitle=Cub\n [fltsim.1]\ntexture=Blue\n[fltsim.2\ntexture=Red\n",
                     {{0, "Cub", "Blue", "",
                       "[fltsim.0]\ntitle=Cub\n [fltsim.1]\ntexture=Blue\n[fltsim.2\ntexture=Red\n"}}},
        SectionsCase{
            "FirstKeyOfASectionCounts",
            "[fltsim.0]\ntitle=First\ntexture=One\ntitle=Second\ntexture=Two\n",
            {{0, "First", "One", "", "[fltsim.0]\ntitle=First\ntexture=One\ntitle=Second\ntexture=Two\n"}}},
        SectionsCase{"ReadingStopsAtForceFeedback",
                     "[fltsim.0]\ntitle=Cub\n[ForceFeedback] ; effects\n[fltsim.1]\ntitle=After\n",
                     {{0, "Cub", "", "", "[fltsim.0]\ntitle=Cub\n"}}},
        SectionsCase{"OrderAsInTheFile",
                     "[fltsim.3]\ntitle=C\n[fltsim.0]\ntitle=A\n[fltsim.3]\ntitle=D\n",
                     {{3, "C", "", "", "[fltsim.3]\ntitle=C\n"},
                      {0, "A", "", "", "[fltsim.0]\ntitle=A\n"},
                      {3, "D", "", "", "[fltsim.3]\ntitle=D\n"}}},
        SectionsCase{"BytesAreKept",
                     "[fltsim.0]\ntitle=Caf\xE9 cr\xE8me\ntexture=Fran\xE7"
                     "ais\n[fltsim.1]\ntitle=Dr.I \xE2\x80\x94 rot\n",
                     {{0, "Caf\xE9 cr\xE8me",
                       "Fran\xE7"
                       "ais",
                       "",
                       "[fltsim.0]\ntitle=Caf\xE9 cr\xE8me\ntexture=Fran\xE7"
                       "ais\n"},
                      {1, "Dr.I \xE2\x80\x94 rot", "", "", "[fltsim.1]\ntitle=Dr.I \xE2\x80\x94 rot\n"}}},
        SectionsCase{"LoneCarriageReturnIsPartOfTheLine",
                     "[fltsim.0]\rtitle=Hidden\n[fltsim.1]\ntitle=Last\r",
                     {{0, "", "", "", "[fltsim.0]\rtitle=Hidden\n"},
                      {1, "Last\r", "", "", "[fltsim.1]\ntitle=Last\r"}}},
        SectionsCase{"NoSections", "[General]\ntitle=Lone\n", {}}, SectionsCase{"EmptyFile", "", {}}),
    [](const testing::TestParamInfo<SectionsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
