#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/prefixes/launcher_configs.h"
#include "core/prefixes/prefix_discovery.h"
#include "core/simulators/sim_id.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {

void PrintTo(const FoundPrefix& prefix, std::ostream* out) {
  *out << prefix.label << " at " << prefix.folder;
}

namespace {

// A 32-bit prefix with FS2002 installed at C:\Sims\FS2002.
std::string Fs2002SystemReg() {
  return "WINE REGISTRY Version 2\n"
         ";; All keys relative to \\\\Machine\n"
         "\n"
         "#arch=win32\n"
         "\n"
         "[Software\\\\Classes\\\\.txt] 1700000000\n"
         "@=\"txtfile\"\n"
         "\n"
         "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1700000003\n"
         "\"EXE Path\"=\"C:\\\\Sims\\\\FS2002\"\n";
}

// A prefix that Wine made but no simulator was installed into.
std::string EmptySystemReg() {
  return "WINE REGISTRY Version 2\n\n#arch=win32\n\n[Software\\\\Classes\\\\.txt] "
         "1700000000\n@=\"txtfile\"\n";
}

fs::path SimPrefix(const fs::path& folder) {
  return test::MakePrefix(folder, Fs2002SystemReg());
}

// A home folder with a prefix of every kind that holds a simulator, and next to them the folders
// discovery must pass over: a prefix without a simulator, a plain folder, a broken link, a
// folder where system.reg should be, a pfx that is a file, and links that name a prefix twice.
class PrefixDiscoveryTest : public testing::Test {
 protected:
  PrefixDiscoveryTest() {
    SimPrefix(Home() / ".wine");
    SimPrefix(dir_ / "custom");
    SimPrefix(Home() / "Games" / "fs2002");
    test::MakePrefix(Home() / "Games" / "no-simulator", EmptySystemReg());
    fs::create_directories(Home() / "Games" / "just-a-folder");
    SimPrefix(Home() / "Wine" / "from-lutris");
    test::WriteFile(Home() / ".config" / "lutris" / "games" / "fs-1700000000.yml",
                    "game:\n  exe: drive_c/Sims/FS2002/fs2002.exe\n  prefix: ~/Wine/from-lutris\nwine:\n"
                    "  version: lutris-7.2\n");
    SimPrefix(Home() / ".local" / "share" / "bottles" / "bottles" / "FS");
    fs::create_directory_symlink(dir_ / "nowhere",
                                 Home() / ".local" / "share" / "bottles" / "bottles" / "broken");
    SimPrefix(Home() / ".var" / "app" / "com.usebottles.bottles" / "data" / "bottles" / "bottles" /
              "CFS Bottle");
    SimPrefix(Home() / ".PlayOnLinux" / "wineprefix" / "FS2K");
    fs::create_directory_symlink(Home() / ".wine", Home() / ".PlayOnLinux" / "wineprefix" / "AlsoDotWine");
    test::MakePrefix(Home() / ".PlayOnLinux" / "wineprefix" / "Odd", "");
    fs::create_directories(Home() / ".PlayOnLinux" / "wineprefix" / "Odd" / "system.reg");
    const fs::path steam = Home() / ".local" / "share" / "Steam";
    SimPrefix(steam / "steamapps" / "compatdata" / "12345" / "pfx");
    SimPrefix(steam / "steamapps" / "compatdata" / "987" / "pfx");
    test::WriteFile(steam / "steamapps" / "compatdata" / "55" / "pfx", "not a folder");
    fs::create_directories(Home() / ".steam");
    fs::create_directory_symlink(steam, Home() / ".steam" / "steam");
    SimPrefix(dir_ / "disk" / "SteamLibrary" / "steamapps" / "compatdata" / "2000" / "pfx");
    test::WriteFile(steam / "steamapps" / "libraryfolders.vdf",
                    "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam.string() +
                        "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                        (dir_ / "disk" / "SteamLibrary").string() +
                        "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"2000\"\t\t\"1024\"\n\t\t}\n\t}\n}\n");
  }

  fs::path Home() const { return dir_ / "home"; }
  PrefixPlaces Places() const { return {Home(), dir_ / "custom"}; }

  test::TempDir dir_;
};

TEST_F(PrefixDiscoveryTest, FindsEveryLaunchersPrefixOnceInMenuOrder) {
  const fs::path steam = fs::canonical(Home() / ".local" / "share" / "Steam" / "steamapps" / "compatdata");
  const fs::path home = fs::canonical(Home());
  const std::vector<FoundPrefix> expected = {
      {fs::canonical(dir_ / "custom"), (dir_ / "custom").string()},
      {home / ".wine", "~/.wine"},
      {home / "Games" / "fs2002", "Lutris: fs2002"},
      {home / "Wine" / "from-lutris", "Lutris: from-lutris"},
      {home / ".local" / "share" / "bottles" / "bottles" / "FS", "Bottles: FS"},
      {home / ".var" / "app" / "com.usebottles.bottles" / "data" / "bottles" / "bottles" / "CFS Bottle",
       "Bottles: CFS Bottle"},
      {home / ".PlayOnLinux" / "wineprefix" / "FS2K", "PlayOnLinux: FS2K"},
      {steam / "987" / "pfx", "Steam 987"},
      {steam / "12345" / "pfx", "Steam 12345"},
      {fs::canonical(dir_ / "disk" / "SteamLibrary" / "steamapps" / "compatdata" / "2000" / "pfx"),
       "Steam 2000"},
  };
  EXPECT_EQ(FindPrefixes(Places()), expected);
}

TEST_F(PrefixDiscoveryTest, WithoutWineprefixTheHomePrefixComesFirst) {
  const std::vector<FoundPrefix> found = FindPrefixes({Home(), {}});
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().label, "~/.wine");
  EXPECT_EQ(found.size(), 9u);
}

TEST_F(PrefixDiscoveryTest, WineprefixNamingALauncherPrefixIsListedOnceUnderItsPath) {
  const fs::path bottle = Home() / ".local" / "share" / "bottles" / "bottles" / "FS";
  const std::vector<FoundPrefix> found = FindPrefixes({Home(), bottle});
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), (FoundPrefix{fs::canonical(bottle), "~/.local/share/bottles/bottles/FS"}));
  EXPECT_EQ(std::count_if(found.begin(), found.end(),
                          [&](const FoundPrefix& prefix) { return prefix.folder == fs::canonical(bottle); }),
            1);
}

TEST_F(PrefixDiscoveryTest, AnEmptyHomeFindsOnlyTheEnvironmentsPrefix) {
  test::TempDir empty;
  const std::vector<FoundPrefix> found = FindPrefixes({empty.path(), dir_ / "custom"});
  EXPECT_EQ(found, (std::vector<FoundPrefix>{{fs::canonical(dir_ / "custom"), (dir_ / "custom").string()}}));
}

TEST_F(PrefixDiscoveryTest, ACacheGivesTheSameAnswersAndSeesASystemRegChange) {
  SimulatorTestCache cache;
  const std::vector<FoundPrefix> first = FindPrefixes(Places(), &cache);
  EXPECT_EQ(first, FindPrefixes(Places()));
  EXPECT_EQ(FindPrefixes(Places(), &cache), first);

  // Wine rewrote the registry: the simulator was removed.
  const fs::path systemReg = Home() / ".PlayOnLinux" / "wineprefix" / "FS2K" / "system.reg";
  test::WriteFile(systemReg, EmptySystemReg());
  const std::vector<FoundPrefix> after = FindPrefixes(Places(), &cache);
  EXPECT_EQ(after.size(), first.size() - 1);
  EXPECT_EQ(std::count_if(after.begin(), after.end(),
                          [](const FoundPrefix& prefix) { return prefix.label == "PlayOnLinux: FS2K"; }),
            0);
}

// What the machine registry must record for a prefix to count.
struct HoldsRow {
  std::string name;
  std::string systemReg;
  bool holds;
  friend void PrintTo(const HoldsRow& row, std::ostream* out) { *out << row.name; }
};

class HoldsSimulatorTest : public testing::TestWithParam<HoldsRow> {};

TEST_P(HoldsSimulatorTest, CountsOnlyAnInstalledSimulator) {
  test::TempDir dir;
  test::MakePrefix(dir / "prefix", GetParam().systemReg);
  EXPECT_EQ(HoldsSimulator(dir / "prefix"), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(
    SystemRegs, HoldsSimulatorTest,
    testing::Values(HoldsRow{"Win32Fs2002", Fs2002SystemReg(), true},
                    HoldsRow{"Win64UnderWow6432Node", test::InstalledSimsSystemReg(), true},
                    HoldsRow{"NoSimulatorKey", EmptySystemReg(), false},
                    // Steam's prefix of the FSX Steam Edition: its own key, in the 32-bit view.
                    HoldsRow{"SteamEditionOfFsx",
                             test::Win64SystemReg(
                                 "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight "
                                 "Simulator - Steam Edition\\\\10.0] 1\n\"SetupPath\"=\"C:\\\\Program Files "
                                 "(x86)\\\\Steam\\\\steamapps\\\\common\\\\FSX\\\\\"\n"),
                             true},
                    // The key is there, but its value is a number, which installs nothing.
                    HoldsRow{"KeyWithoutAPath",
                             "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight "
                             "Simulator\\\\6.1] 1\n\"Path\"=dword:00000001\n",
                             false},
                    HoldsRow{"NoSystemReg", "", false}),
    [](const testing::TestParamInfo<HoldsRow>& row) { return row.param.name; });

// The quick test before a system.reg is parsed must let every simulator's key through.
TEST(SimulatorKeyPart, IsPartOfEverySimulatorsInstallationKey) {
  for (const SimId sim : kAllSims) {
    const SimInfo& info = GetSimInfo(sim);
    EXPECT_NE(info.installKey.find(kSimulatorKeyPart), std::string_view::npos) << SimText(sim);
    EXPECT_TRUE(info.otherInstallKey.empty() ||
                info.otherInstallKey.find(kSimulatorKeyPart) != std::string_view::npos)
        << SimText(sim);
  }
}

TEST(PrefixInUse, IsAddedFirstWhenDiscoveryDidNotFindIt) {
  test::TempDir dir;
  fs::create_directories(dir / "home" / "picked");
  const std::vector<FoundPrefix> found = {{dir / "home" / ".wine", "~/.wine"}};
  EXPECT_EQ(WithPrefixInUse(found, dir / "home" / "picked", dir / "home"),
            (std::vector<FoundPrefix>{{fs::canonical(dir / "home" / "picked"), "~/picked"}, found[0]}));
  EXPECT_EQ(WithPrefixInUse(found, dir / "home" / ".wine", dir / "home"), found);
}

TEST(LauncherConfigs, LutrisPrefixLinesInEveryForm) {
  test::TempDir dir;
  test::WriteFile(dir / "game.yml",
                  "game:\n  prefix: ~/Games/a\r\n  exe: x.exe\nsystem:\n  prefix: '/srv/b'\nother:\n"
                  "    prefix: \"/srv/c d\"\nprefix:\nnot_prefix: /srv/e\n");
  EXPECT_EQ(LutrisPrefixes(dir / "game.yml", "/home/pat"),
            (std::vector<fs::path>{"/home/pat/Games/a", "/srv/b", "/srv/c d"}));
  EXPECT_TRUE(LutrisPrefixes(dir / "missing.yml", "/home/pat").empty());
}

TEST(LauncherConfigs, SteamLibraryPathsWithTheirEscapesUndone) {
  test::TempDir dir;
  test::WriteFile(
      dir / "libraryfolders.vdf",
      "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/pat/.local/share/Steam\"\n"
      "\t\t\"label\"\t\t\"\"\n\t}\n\t\"1\"\n\t{\n\t\t\"Path\"\t\t\"/mnt/My \\\"Games\\\"\\\\Steam\"\n"
      "\t\t\"apps\"\n\t\t{\n\t\t\t\"path\"\t\t\"\"\n\t\t}\n\t}\n}\n");
  EXPECT_EQ(SteamLibraryFolders(dir / "libraryfolders.vdf"),
            (std::vector<fs::path>{"/home/pat/.local/share/Steam", "/mnt/My \"Games\"\\Steam"}));
}

}  // namespace
}  // namespace avimor
