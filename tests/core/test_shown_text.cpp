// Titles keep their bytes and are shown as UTF-8 when they are valid UTF-8, else as Windows-1252;
// a person names an entry by either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shown_text.h"

namespace avimor {
namespace {

struct Utf8Row {
  std::string name;
  std::string bytes;
  bool valid;
};

class ValidUtf8Test : public testing::TestWithParam<Utf8Row> {};

TEST_P(ValidUtf8Test, TakesOnlyWellFormedUtf8) {
  EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
  // Valid text is shown as it is; anything else is read as Windows-1252, which is valid UTF-8 then.
  EXPECT_EQ(ShownText(GetParam().bytes) == GetParam().bytes, GetParam().valid);
  EXPECT_TRUE(IsValidUtf8(ShownText(GetParam().bytes)));
}

INSTANTIATE_TEST_SUITE_P(Texts, ValidUtf8Test,
                         testing::Values(Utf8Row{"Ascii", "Piper Cub", true},
                                         Utf8Row{"TwoBytes", "Caf\xC3\xA9", true},
                                         Utf8Row{"ThreeBytes", "\xE2\x82\xAC 5", true},
                                         Utf8Row{"FourBytes", "\xF0\x9F\x9B\xA9", true},
                                         Utf8Row{"Windows1252Letter", "Caf\xE9", false},
                                         Utf8Row{"Truncated", "Caf\xC3", false},
                                         Utf8Row{"Overlong", "\xC0\xAF", false},
                                         Utf8Row{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                                         Utf8Row{"Surrogate", "\xED\xA0\x80", false},
                                         Utf8Row{"BeyondTheLastCode", "\xF4\x90\x80\x80", false},
                                         Utf8Row{"LoneContinuation", "\x80", false}),
                         [](const testing::TestParamInfo<Utf8Row>& row) { return row.param.name; });

TEST(ShownTextTest, ReadsWindows1252AsWindowsDoes) {
  EXPECT_EQ(ShownText("Zl\xEDn Z-50"), "Zl\xC3\xADn Z-50");
  EXPECT_EQ(ShownText("\x80\x8A\x9F"), "\xE2\x82\xAC\xC5\xA0\xC5\xB8");
  EXPECT_EQ(ShownText("\x81"), "\xC2\x81");
}

struct NamedRow {
  std::string name;
  std::string named;
  int entry;  // the index of the entry named, -1 for none
};

class EntryNamedTest : public testing::TestWithParam<NamedRow> {};

TEST_P(EntryNamedTest, ByStoredBytesFirstThenByShownText) {
  // The second entry's bytes are the first one's shown text.
  const std::vector<std::string> entries = {"Caf\xE9", "Caf\xC3\xA9", "Zl\xEDn", "Cub"};
  const std::string* found = EntryNamed(entries, GetParam().named);
  EXPECT_EQ(found == nullptr ? -1 : static_cast<int>(found - entries.data()), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Names, EntryNamedTest,
                         testing::Values(NamedRow{"StoredBytes", "Zl\xEDn", 2},
                                         NamedRow{"ShownText", "Zl\xC3\xADn", 2},
                                         NamedRow{"BytesBeforeShownText", "Caf\xC3\xA9", 1},
                                         NamedRow{"Ascii", "Cub", 3}, NamedRow{"CapitalsCount", "cub", -1},
                                         NamedRow{"Nothing", "Zlin", -1}),
                         [](const testing::TestParamInfo<NamedRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
