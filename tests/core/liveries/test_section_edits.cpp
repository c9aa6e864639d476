// The text changes of the livery commands: what they add and take away, and that everything else
// of the file stays as it was.
#include "core/liveries/section_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogue/fltsim_sections.h"
#include "core/liveries/livery_block.h"
#include "core/liveries/unique_title.h"

namespace avimor {
namespace {

struct RemovalCase {
  std::string name;
  std::string text;
  std::size_t index;
  std::string expected;
  friend void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }
};

class RemovalTest : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalTest, TakesTheSectionOutAndNumbersTheLaterOnesDown) {
  const RemovalCase& c = GetParam();
  EXPECT_EQ(WithoutSection(c.text, ReadFltsimSections(c.text), c.index), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, RemovalTest,
    testing::Values(
        RemovalCase{
            "MiddleOfThree",
            "; top\r\n[fltsim.0]\r\ntitle=A\r\n\r\n[FLTSIM.1]\r\ntitle=B\r\n\r\n[fltsim.2] ; C\r\ntitle=C\r\n"
            "\r\n[General]\r\nx=1\r\n",
            1, "; top\r\n[fltsim.0]\r\ntitle=A\r\n\r\n[fltsim.1] ; C\r\ntitle=C\r\n\r\n[General]\r\nx=1\r\n"},
        RemovalCase{"LastWithoutALineEnd", "[fltsim.0]\ntitle=A\n[fltsim.1]\ntitle=B", 1,
                    "[fltsim.0]\ntitle=A\n"},
        // Numbers out of file order: only those above the one removed move down.
        RemovalCase{"NumbersOutOfOrder", "[fltsim.2]\ntitle=C\n[fltsim.0]\ntitle=A\n[fltsim.1]\ntitle=B\n", 2,
                    "[fltsim.1]\ntitle=C\n[fltsim.0]\ntitle=A\n"}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST(SectionEditsTest, AddedSectionsGoAfterTheLastOneInTheFilesOwnLineEnds) {
  const std::string crlf = "[fltsim.0]\r\ntitle=A\r\n\r\n[General]\r\nx=1\r\n";
  const std::vector<FltsimSection> sections = ReadFltsimSections(crlf);
  LiveryBlock block{{"title=B", "texture=B"}};
  EXPECT_EQ(WithSectionsAdded(crlf, sections, BlockText(1, block, LineEndOf(crlf))),
            "[fltsim.0]\r\ntitle=A\r\n\r\n[fltsim.1]\r\ntitle=B\r\ntexture=B\r\n\r\n[General]\r\nx=1\r\n");
  const std::string lf = "[fltsim.0]\ntitle=A";
  EXPECT_EQ(WithSectionsAdded(lf, ReadFltsimSections(lf), BlockText(1, block, LineEndOf(lf))),
            "[fltsim.0]\ntitle=A\n[fltsim.1]\ntitle=B\ntexture=B\n\n");
}

TEST(SectionEditsTest, TheNextFreeNumberFillsAGapFirst) {
  const std::string text = "[fltsim.0]\ntitle=A\n[fltsim.1]\ntitle=B\n[fltsim.3]\ntitle=D\n";
  const std::vector<FltsimSection> sections = ReadFltsimSections(text);
  EXPECT_EQ(NextFreeNumber(sections, {}), 2);
  EXPECT_EQ(NextFreeNumber(sections, {2}), 4);
}

TEST(LiveryBlockTest, ANoteEndsAtItsFirstLineOfProseAndItsTitleAndTextureAreRewritten) {
  // The user's own number to fill in, X or N, is read as a number.
  const std::string note =
      "Add this:\n[fltsim.X]\ntitle = Cub Red\n// my paint\ntexture=red\n\nHave fun!\nx=1\n"
      "[fltsim.N]\ntitle=Cub Blue\n[General]\nx=1\n";
  const std::vector<NoteBlock> blocks = BlocksOfNote(note);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].texture, "red");
  EXPECT_EQ(blocks[1].block.lines, std::vector<std::string>{"title=Cub Blue"});
  LiveryBlock block = blocks[0].block;
  EXPECT_EQ(block.lines, (std::vector<std::string>{"title = Cub Red", "// my paint", "texture=red"}));
  EXPECT_EQ(BlockTitle(block), "Cub Red");
  SetBlockTitle(block, "Cub Red (2)");
  SetBlockTexture(block, "Red");
  EXPECT_EQ(block.lines, (std::vector<std::string>{"title=Cub Red (2)", "// my paint", "texture=Red"}));

  LiveryBlock bare;
  SetBlockTexture(bare, "Blue");
  SetBlockTitle(bare, "Blue");
  EXPECT_EQ(bare.lines, (std::vector<std::string>{"title=Blue", "texture=Blue"}));
}

TEST(UniqueTitleTest, ATakenTitleInAnyCapitalsGetsTheFirstFreeNumber) {
  EXPECT_EQ(UniqueTitle("Cub Red", {"Cub"}), "Cub Red");
  EXPECT_EQ(UniqueTitle("Cub Red", {"CUB RED", "Cub Red (2)"}), "Cub Red (3)");
}

}  // namespace
}  // namespace avimor
