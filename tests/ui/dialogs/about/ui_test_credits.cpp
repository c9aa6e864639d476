// The Credits: each library's own notice under its heading, in order, in lines that fit.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "resources/about_resources.h"
#include "tests/ui_support/qt_printers.h"
#include "ui/dialogs/about/credits_page.h"
#include "ui/qt_text.h"

namespace avimor::test {
namespace {

using resources::CreditLines;
using resources::WrapParagraph;

struct BlockRow {
  const char* name;
  const char* heading;
  // Words of the library's published notice, each as it stands in the notice.
  std::vector<std::string> notice;
};

// Phrases of each published notice, taken from the library's own copyright file, so that each
// block is checked to hold its own library's notice and not another's.
const BlockRow kBlocks[] = {
    {"Giflib",
     "GIFLIB",
     {"Copyright (C) 1997 Eric S. Raymond", "Gershon Elber", "Permission is hereby granted, free of charge",
      "The above copyright notice and this permission notice shall be included in all copies",
      "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND"}},
    {"OwnLinkControl", "HYPERLINK", {"CHyperLink", "Copyright (C) 2026 The Avimor Authors"}},
    {"Libdeflate",
     "LIBDEFLATE",
     {"libdeflate", "Copyright 2016, 2018 Eric Biggers", "Permission is hereby granted, free of charge",
      "The above copyright notice and this permission notice shall be included in all copies",
      "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND"}},
    {"Libjpeg",
     "LIBJPG",
     {"libjpeg-turbo", "based in part on the work of the Independent JPEG Group", "Thomas G. Lane",
      "D. R. Commander", "The authors make NO WARRANTY or representation",
      "Neither the name of the libjpeg-turbo Project"}},
    {"Libpng",
     "LIBPNG",
     {"PNG Reference Library License version 2", "Copyright (c) 1995-2022 The PNG Reference Library Authors.",
      "Glenn Randers-Pehrson", "This Copyright notice may not be removed or altered"}},
    {"Libtiff",
     "LIBTIFF",
     {"Copyright (c) 1988-1997 Sam Leffler", "Copyright (c) 1991-1997 Silicon Graphics, Inc.",
      "names of Sam Leffler and Silicon Graphics may not be used",
      "THE SOFTWARE IS PROVIDED \"AS-IS\" AND WITHOUT WARRANTY OF ANY KIND",
      "IN NO EVENT SHALL SAM LEFFLER OR SILICON GRAPHICS BE LIABLE"}},
    {"OwnImageKit", "AVIMOR IMAGE KIT", {"image kit", "Copyright (C) 2026 The Avimor Authors"}},
    {"OwnRegistryStore",
     "REGISTRY",
     {"registry store", "Copyright (C) 2026 The Avimor Authors", "All rights reserved."}},
    {"Libzip",
     "ZIP",
     {"libzip", "Copyright (C) 1999-2017 Dieter Baron and Thomas Klausner",
      "The names of the authors may not be used to endorse",
      "THIS SOFTWARE IS PROVIDED BY THE AUTHORS ``AS IS''"}},
    {"Zlib",
     "ZLIB",
     {"Copyright (C) 1995-2013 Jean-loup Gailly and Mark Adler", "This software is provided 'as-is'",
      "This notice may not be removed or altered from any source distribution."}},
    {"Qt",
     "QT",
     {"The Qt Company Ltd.", "GNU Lesser General Public License version 3", "WITHOUT ANY WARRANTY"}},
};

void PrintTo(const BlockRow& row, std::ostream* out) {
  *out << row.heading;
}

// The text of each block as one line: its lines after the heading joined by blanks.
std::vector<std::string> BlockTexts(const std::vector<std::string>& lines,
                                    std::vector<std::size_t>& headings) {
  std::vector<std::string> texts;
  for (std::size_t b = 0; b < headings.size(); ++b) {
    const std::size_t end = b + 1 < headings.size() ? headings[b + 1] : lines.size();
    std::string text;
    for (std::size_t i = headings[b] + 1; i < end; ++i) {
      // Continuation lines of a list item are indented under its text.
      const std::size_t start = lines[i].find_first_not_of(' ');
      if (start != std::string::npos) {
        text += (text.empty() ? "" : " ") + lines[i].substr(start);
      }
    }
    texts.push_back(text);
  }
  return texts;
}

// The lines the Credits page shows.
std::vector<std::string> Shown() {
  const ui::CAboutPage2 page(ui::DialogUnits(96, 96));
  std::vector<std::string> lines;
  for (int i = 0; i < page.Credits().count(); ++i) {
    lines.push_back(ui::ToUtf8(page.Credits().item(i)->text()));
  }
  return lines;
}

class CreditsTest : public testing::TestWithParam<BlockRow> {
 protected:
  static void SetUpTestSuite() {
    lines_ = Shown();
    for (const BlockRow& row : kBlocks) {
      const auto found = std::ranges::find(lines_, std::string(row.heading));
      ASSERT_NE(found, lines_.end()) << "no heading " << row.heading;
      headings_.push_back(static_cast<std::size_t>(found - lines_.begin()));
    }
    texts_ = BlockTexts(lines_, headings_);
  }
  // The row's place in kBlocks, which is where its block must stand.
  static std::size_t Block() {
    const auto row = std::ranges::find(kBlocks, std::string_view(GetParam().heading), &BlockRow::heading);
    return static_cast<std::size_t>(row - std::begin(kBlocks));
  }

  static inline std::vector<std::string> lines_;
  static inline std::vector<std::size_t> headings_;
  static inline std::vector<std::string> texts_;
};

TEST_P(CreditsTest, EachBlockHoldsItsOwnLibrarysNoticeInItsPlace) {
  const std::size_t block = Block();
  EXPECT_EQ(lines_[headings_[block]], GetParam().heading);
  if (block == 0) {
    EXPECT_EQ(headings_[block], 0u) << "the list starts with the first heading";
  } else {
    EXPECT_GT(headings_[block], headings_[block - 1] + 1) << "out of order";
    EXPECT_TRUE(lines_[headings_[block] - 1].empty()) << "no empty line before " << GetParam().heading;
  }
  for (const std::string& phrase : GetParam().notice) {
    EXPECT_NE(texts_[block].find(phrase), std::string::npos) << GetParam().heading << ": " << phrase;
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, CreditsTest, testing::ValuesIn(kBlocks),
                         [](const testing::TestParamInfo<BlockRow>& row) { return row.param.name; });

TEST(CreditLines, EveryHeadingIsABlockOfTheTableAndTheOrderIsTheirs) {
  std::vector<std::string> headings;
  for (const resources::CreditBlock& block : resources::CreditBlocks()) {
    headings.emplace_back(block.heading);
  }
  std::vector<std::string> expected;
  for (const BlockRow& row : kBlocks) {
    expected.emplace_back(row.heading);
  }
  EXPECT_EQ(headings, expected);
}

TEST(CreditLines, NoLineIsLongerThanSixtySixCharactersAndNoneEndsInABlank) {
  for (const std::string& line : CreditLines()) {
    EXPECT_LE(line.size(), resources::kCreditsLineWidth) << line;
    EXPECT_FALSE(line.ends_with(' ')) << line;
  }
}

TEST(CreditLines, ANarrowerListGetsShorterLinesWithTheSameWords) {
  const auto words = [](const std::vector<std::string>& lines) {
    std::vector<std::string> all;
    for (const std::string& line : lines) {
      std::size_t start = 0;
      while (start < line.size()) {
        const std::size_t blank = std::min(line.find(' ', start), line.size());
        if (blank > start) {
          all.push_back(line.substr(start, blank - start));
        }
        start = blank + 1;
      }
    }
    return all;
  };
  const std::vector<std::string> wide = CreditLines();
  const std::vector<std::string> narrow =
      CreditLines([](std::string_view line) { return line.size() <= 40; });
  EXPECT_GT(narrow.size(), wide.size());
  EXPECT_EQ(words(narrow), words(wide));
  for (const std::string& line : narrow) {
    EXPECT_LE(line.size(), 40u) << line;
  }
}

struct WrapRow {
  const char* name;
  std::string paragraph;
  std::size_t width;
  std::vector<std::string> lines;
};

void PrintTo(const WrapRow& row, std::ostream* out) {
  *out << '"' << row.paragraph << "\" at " << row.width;
}

class WrapParagraphTest : public testing::TestWithParam<WrapRow> {};

TEST_P(WrapParagraphTest, BreaksAtBlanksIntoTheLongestLinesThatFit) {
  const std::size_t width = GetParam().width;
  EXPECT_EQ(
      WrapParagraph(GetParam().paragraph, [width](std::string_view line) { return line.size() <= width; }),
      GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, WrapParagraphTest,
    testing::Values(
        WrapRow{"Empty", "", 10, {""}}, WrapRow{"FitsWhole", "one two", 7, {"one two"}},
        WrapRow{"BreaksBeforeTheWordThatOverflows", "one two three", 7, {"one two", "three"}},
        WrapRow{"LongWordStandsAlone", "a supercalifragilistic b", 8, {"a", "supercalifragilistic", "b"}},
        WrapRow{"RunsOfBlanksBreakLikeOne", "one   two  three", 9, {"one two", "three"}},
        WrapRow{"NumberedItemHangsUnderItsText", "1. aa bb cc", 6, {"1. aa", "   bb", "   cc"}},
        WrapRow{"LetteredItemHangsUnderItsText", "(2) aa bb", 7, {"(2) aa", "    bb"}},
        WrapRow{"DashedItemHangsUnderItsText", "- aa bb", 5, {"- aa", "  bb"}},
        WrapRow{"DigitsWithoutAMarkDoNotHang", "1995 aa bb", 7, {"1995 aa", "bb"}}),
    [](const testing::TestParamInfo<WrapRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor::test
