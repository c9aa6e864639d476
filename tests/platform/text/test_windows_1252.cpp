// Bytes in Windows-1252 as UTF-8, as Avimor shows titles and names that are not UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/windows_1252.h"

namespace avimor::platform {
namespace {

struct Row {
  std::string name;
  std::string bytes;
  std::string shown;
  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

class Windows1252Test : public testing::TestWithParam<Row> {};

TEST_P(Windows1252Test, EachByteBecomesItsCharacter) {
  EXPECT_EQ(Windows1252ToUtf8(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Windows1252Test,
    testing::Values(Row{"AsciiStaysAsItIs", "Cub 2", "Cub 2"},
                    Row{"LatinOneLettersTakeTwoBytes", "Zl\xEDn Caf\xE9", "Zl\xC3\xADn Caf\xC3\xA9"},
                    Row{"TheEuroSignTakesThree", "\x80", "\xE2\x82\xAC"},
                    Row{"QuotesAndDashesOfThePage", "\x93\x96\x94", "\xE2\x80\x9C\xE2\x80\x93\xE2\x80\x9D"},
                    Row{"UndefinedCodesBecomeTheirControls", "\x81\x9D", "\xC2\x81\xC2\x9D"},
                    Row{"TheLastByte", "\xFF", "\xC3\xBF"}, Row{"Empty", "", ""}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor::platform
