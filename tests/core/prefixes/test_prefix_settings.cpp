#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "core/prefixes/prefix_choice.h"
#include "core/prefixes/prefix_settings.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

const fs::path kDefaultFile = "/home/pat/.config/avimor/user.reg";

TEST(PrefixSettingsFile, TheEnvironmentsPrefixKeepsTheDefaultFile) {
  test::TempDir dir;
  fs::create_directories(dir / "home" / ".wine");
  fs::create_directory_symlink(dir / "home" / ".wine", dir / "link");
  EXPECT_EQ(PrefixSettingsFile(dir / "home" / ".wine", dir / "home" / ".wine", kDefaultFile), kDefaultFile);
  // Compared by canonical path: a link to it, or a trailing slash, is the same prefix.
  EXPECT_EQ(PrefixSettingsFile(dir / "link", dir / "home" / ".wine/", kDefaultFile), kDefaultFile);
}

TEST(PrefixSettingsFile, AnotherPrefixHasAFileOfItsOwnUnderPrefixes) {
  test::TempDir dir;
  fs::create_directories(dir / "home" / ".wine");
  fs::create_directories(dir / "Bottles" / "FS 2002");
  const fs::path file = PrefixSettingsFile(dir / "Bottles" / "FS 2002", dir / "home" / ".wine", kDefaultFile);
  EXPECT_EQ(file.parent_path().parent_path(), "/home/pat/.config/avimor/prefixes");
  EXPECT_EQ(file.filename(), "user.reg");
  EXPECT_EQ(file.parent_path().filename().string(), PrefixSettingsName(dir / "Bottles" / "FS 2002"));
}

// FNV-1a's published check values, so the names stay what earlier versions wrote.
TEST(PrefixSettingsName, HashIsFnv1aOfTheCanonicalPath) {
  EXPECT_EQ(Fnv1a32(""), 0x811c9dc5u);
  EXPECT_EQ(Fnv1a32("a"), 0xe40c292cu);
  EXPECT_EQ(Fnv1a32("foobar"), 0xbf9cf968u);
  EXPECT_EQ(
      PrefixSettingsName("/srv/wine/fs"), "fs-" + [] {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(Fnv1a32("/srv/wine/fs")));
        return std::string(hex);
      }());
}

struct NameRow {
  std::string name;
  fs::path prefix;
  std::string readable;  // the name up to its hash
  friend void PrintTo(const NameRow& row, std::ostream* out) { *out << row.name; }
};

class PrefixSettingsNameTest : public testing::TestWithParam<NameRow> {};

TEST_P(PrefixSettingsNameTest, IsReadableFileSystemSafeAndStable) {
  const std::string name = PrefixSettingsName(GetParam().prefix);
  ASSERT_EQ(name.size(), GetParam().readable.size() + 9) << name;
  EXPECT_EQ(name.substr(0, GetParam().readable.size() + 1), GetParam().readable + "-");
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", GetParam().readable.size() + 1), std::string::npos);
  EXPECT_EQ(PrefixSettingsName(GetParam().prefix), name) << "the same every time";
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, PrefixSettingsNameTest,
    testing::Values(
        NameRow{"DotWine", "/home/pat/.wine", "wine"},
        NameRow{"ProtonKeepsItsAppId", "/home/pat/.steam/steam/steamapps/compatdata/12345/pfx", "12345-pfx"},
        NameRow{"UnsafeBytesBecomeUnderscores", "/srv/Bottles/FS 2002 (old)/\xc3\xa9t\xc3\xa9", "__t__"},
        NameRow{"LongNamesAreCut", "/srv/" + std::string(60, 'x'), std::string(40, 'x')},
        NameRow{"OnlyDots", "/srv/...", "prefix"}),
    [](const testing::TestParamInfo<NameRow>& row) { return row.param.name; });

TEST(PrefixSettingsName, PrefixesWithOneReadablePartStayDistinct) {
  std::set<std::string> names;
  for (const char* parent : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    names.insert(PrefixSettingsName(fs::path("/srv") / parent / "pfx"));
    names.insert(PrefixSettingsName(fs::path("/srv") / parent / ".wine"));
  }
  EXPECT_EQ(names.size(), 16u);
}

// The home folder's ~/.wine and a prefix chosen in the window.
class PrefixChoiceTest : public testing::Test {
 protected:
  PrefixChoiceTest() {
    fs::create_directories(dir_ / "home" / ".wine");
    fs::create_directories(dir_ / "chosen");
  }
  fs::path Choice() const { return PrefixChoiceFile(dir_ / "config" / "avimor" / "user.reg"); }
  PrefixPlaces NoWineprefix() const { return {dir_ / "home", {}}; }

  test::TempDir dir_;
};

TEST_F(PrefixChoiceTest, RememberedPrefixIsWhereAPlainStartGoes) {
  EXPECT_EQ(Choice(), dir_ / "config" / "avimor" / "wine-prefix");
  EXPECT_EQ(WindowStartPrefix(Choice(), NoWineprefix()), dir_ / "home" / ".wine") << "nothing remembered";
  ASSERT_TRUE(WritePrefixChoice(Choice(), dir_ / "chosen"));
  EXPECT_EQ(ReadPrefixChoice(Choice()), fs::canonical(dir_ / "chosen"));
  EXPECT_EQ(WindowStartPrefix(Choice(), NoWineprefix()), fs::canonical(dir_ / "chosen"));
  EXPECT_EQ(test::FilesBelow(dir_ / "config" / "avimor"), std::vector<std::string>{"wine-prefix"})
      << "no temporary left";
}

TEST_F(PrefixChoiceTest, WineprefixComesBeforeTheRememberedPrefix) {
  ASSERT_TRUE(WritePrefixChoice(Choice(), dir_ / "chosen"));
  EXPECT_EQ(WindowStartPrefix(Choice(), {dir_ / "home", dir_ / "named"}), dir_ / "named");
}

TEST_F(PrefixChoiceTest, ARememberedPrefixThatIsGoneLeavesTheHomePrefix) {
  ASSERT_TRUE(WritePrefixChoice(Choice(), dir_ / "chosen"));
  fs::remove(dir_ / "chosen");
  EXPECT_EQ(WindowStartPrefix(Choice(), NoWineprefix()), dir_ / "home" / ".wine");
  test::WriteFile(dir_ / "chosen", "a file now");
  EXPECT_EQ(WindowStartPrefix(Choice(), NoWineprefix()), dir_ / "home" / ".wine");
}

}  // namespace
}  // namespace avimor
