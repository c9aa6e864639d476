#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/registry/key_scan.h"
#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

struct ScanRow {
  std::string name;
  std::string text;
  bool named;
  friend void PrintTo(const ScanRow& row, std::ostream* out) { *out << row.name; }
};

class RegistryFileNamesKeyTest : public testing::TestWithParam<ScanRow> {};

TEST_P(RegistryFileNamesKeyTest, LooksAtKeyLinesOnly) {
  test::TempDir dir;
  test::WriteFile(dir / "system.reg", GetParam().text);
  EXPECT_EQ(RegistryFileNamesKey(dir / "system.reg", "Microsoft\\Microsoft Games\\"), GetParam().named);
}

const std::string kKeyLine =
    "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1700000003";

INSTANTIATE_TEST_SUITE_P(
    Files, RegistryFileNamesKeyTest,
    testing::Values(
        ScanRow{"KeyLine", "WINE REGISTRY Version 2\n\n" + kKeyLine + "\n\"EXE Path\"=\"C:\\\\FS\"\n", true},
        ScanRow{"OtherCapitals", "[software\\\\MICROSOFT\\\\microsoft games\\\\x] 1\n", true},
        ScanRow{"CrLfAndNoLastLineEnd", "WINE REGISTRY Version 2\r\n" + kKeyLine, true},
        ScanRow{"OnlyInAValue", "[Software\\\\Classes] 1\n\"a\"=\"Microsoft\\\\Microsoft Games\\\\\"\n",
                false},
        ScanRow{"SingleBackslashesAreNotTheKey", "[Software\\Microsoft\\Microsoft Games\\x] 1\n", false},
        ScanRow{"Empty", "", false}),
    [](const testing::TestParamInfo<ScanRow>& row) { return row.param.name; });

TEST(RegistryFileNamesKey, KeyLineAcrossReadBlocksIsFound) {
  test::TempDir dir;
  test::WriteFile(dir / "system.reg", std::string(65530, ';') + "\n" + kKeyLine + "\n");
  EXPECT_TRUE(RegistryFileNamesKey(dir / "system.reg", "Microsoft\\Microsoft Games\\"));
}

TEST(RegistryFileNamesKey, KeyLineAfterAValueLongerThanABlockIsFound) {
  test::TempDir dir;
  test::WriteFile(dir / "system.reg", "[Software\\\\Classes] 1\n\"a\"=\"" + std::string(200000, 'x') +
                                          "\"\n" + std::string(200000, '[') + "\n" + kKeyLine);
  EXPECT_TRUE(RegistryFileNamesKey(dir / "system.reg", "Microsoft\\Microsoft Games\\"));
  test::WriteFile(dir / "other.reg",
                  "\"a\"=\"" + std::string(200000, 'x') + "Microsoft\\\\Microsoft Games\\\\\n");
  EXPECT_FALSE(RegistryFileNamesKey(dir / "other.reg", "Microsoft\\Microsoft Games\\"));
}

TEST(RegistryFileNamesKey, MissingFileOrFolderNamesNothing) {
  test::TempDir dir;
  EXPECT_FALSE(RegistryFileNamesKey(dir / "missing.reg", "Microsoft\\"));
  EXPECT_FALSE(RegistryFileNamesKey(dir.path(), "Microsoft\\"));
}

}  // namespace
}  // namespace avimor::platform
