#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/simulators/sim_id.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Lines;

class CliSettingsTest : public testing::Test {
 protected:
  CliSettingsTest() {
    test::MakePrefix(dir_ / "prefix", test::InstalledSimsSystemReg());
    fs::create_directories(dir_ / "work");
  }

  test::RunResult Cli(const std::vector<std::string>& arguments) {
    return test::RunCli(test::CliPlace::Under(dir_.path()), arguments);
  }

  test::TempDir dir_;
};

std::string WindowsForm(const fs::path& host) {
  std::string text = "Z:" + host.string();
  for (char& c : text) {
    c = c == '/' ? '\\' : c;
  }
  return text;
}

TEST_F(CliSettingsTest, SimsListsEverySimulatorInIdentifierOrder) {
  const auto result = Cli({"sims"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string program = "C:\\Program Files\\Avimor";
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{
                "FS98\t0\t\tAircraft\\\t",
                "CFS\t1\t%ProgramFiles%\\Microsoft Games\\CFS\\combatfs.exe\t%ProgramFiles%"
                "\\Microsoft Games\\CFS\\Aircraft\\\t" +
                    program + "\\AircraftCFS\\",
                "FS2K\t1\tC:\\FS2K\\\\fs2000.exe\tC:\\FS2K\\\\Aircraft\\\t" + program + "\\AircraftFS2K\\",
                "CFS2\t0\t\tAircraft\\\t",
                "FS2002\t1\tC:\\Games\\FS2002\\fs2002.exe\tC:\\Games\\FS2002\\Aircraft\\\t" + program +
                    "\\AircraftFS2002\\",
                "FS2004\t0\t\tAircraft\\\t",
                "FSX\t0\t\tSimObjects\\Airplanes\\\t",
            }));
  EXPECT_TRUE(fs::is_directory(test::DefaultArchivesIn(dir_ / "prefix", "FS2002")));
  EXPECT_TRUE(fs::is_empty(dir_ / "work"));
  EXPECT_FALSE(fs::exists(dir_ / "config" / "avimor" / "user.reg"));
}

// A machine avimor-cli is started on, the program folder it must take the default archive
// folders from, and where that is on the host.
struct StartCase {
  std::string name;
  bool driveC;
  std::function<std::string(const fs::path& root)> programFolder;
  std::function<fs::path(const fs::path& root)> hostFolder;
  friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }
};

class CliStartFolderTest : public CliSettingsTest, public testing::WithParamInterface<StartCase> {};

TEST_P(CliStartFolderTest, ArchiveFoldersDoNotDependOnWhereItStarts) {
  if (!GetParam().driveC) {
    fs::remove(dir_ / "prefix" / "dosdevices" / "c:");
  }
  const test::CliPlace place = test::CliPlace::Under(dir_.path());
  std::vector<std::vector<std::string>> seen;
  for (const fs::path& start : {dir_ / "work", dir_ / "elsewhere" / "deeper"}) {
    fs::create_directories(start);
    const auto result = test::RunProgram({AVIMOR_CLI, "sims"}, place.Environment(), start);
    ASSERT_EQ(result.status, 0) << result.err;
    seen.push_back(Lines(result.out));
    EXPECT_TRUE(fs::is_empty(start)) << start;
  }
  ASSERT_EQ(seen[0].size(), static_cast<std::size_t>(kSimCount));
  EXPECT_EQ(seen[0], seen[1]);
  const std::string program = GetParam().programFolder(dir_.path());
  EXPECT_EQ(seen[0][4].substr(seen[0][4].rfind('\t') + 1), program + "\\AircraftFS2002\\");
  EXPECT_TRUE(fs::is_directory(GetParam().hostFolder(dir_.path()) / "AircraftFS2002"));
}

INSTANTIATE_TEST_SUITE_P(
    Machines, CliStartFolderTest,
    testing::Values(StartCase{"PrefixWithDriveC", true,
                              [](const fs::path&) { return "C:\\Program Files\\Avimor"; },
                              [](const fs::path& root) { return test::ProgramFolderIn(root / "prefix"); }},
                    StartCase{"PrefixWithoutDriveC", false,
                              [](const fs::path& root) { return WindowsForm(root / "data" / "avimor"); },
                              [](const fs::path& root) { return root / "data" / "avimor"; }}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(CliSettingsTest, SimOptionSelectsWithoutStoringIt) {
  const auto result = Cli({"--sim", "CFS", "--multiple", "settings"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto lines = Lines(result.out);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("m_CurrentSim=CFS"));
  EXPECT_TRUE(has("m_Cur.m_ExePath=%ProgramFiles%\\Microsoft Games\\CFS\\combatfs.exe"));
  EXPECT_TRUE(has("m_Installed[FS2002]=1"));
  EXPECT_TRUE(has("m_Installed[FS98]=0"));
  EXPECT_TRUE(has("m_Editor=C:\\Windows\\Notepad.exe"));
  EXPECT_TRUE(has("m_PicNamesDefaulted=1"));
  EXPECT_TRUE(has("m_AppCount=0"));
  EXPECT_TRUE(has("m_ShowMultiple=1"));
  EXPECT_TRUE(has("m_ShowCsl=0"));
  EXPECT_TRUE(has("m_TempFolder=C:\\windows\\TEMP"));
  EXPECT_EQ(lines.front(), "m_Sim[FS98].m_ExePath=");
  EXPECT_FALSE(fs::exists(dir_ / "config" / "avimor" / "user.reg"));
}

TEST_F(CliSettingsTest, FirstStartSettingsAreTheNewestInstalledSimulator) {
  const auto lines = Lines(Cli({"settings"}).out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "m_CurrentSim=FS2002"), lines.end());
}

TEST_F(CliSettingsTest, WrongUseGivesTheUsageLine) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {}, {"--sim", "fs98", "sims"}, {"--sim"}, {"fly"}, {"sims", "extra"}}) {
    const auto result = Cli(arguments);
    EXPECT_EQ(result.status, 2) << testing::PrintToString(arguments);
    EXPECT_NE(result.err.find("usage: avimor-cli"), std::string::npos);
  }
}

TEST_F(CliSettingsTest, DamagedStoreIsReportedOnStandardError) {
  test::WriteFile(dir_ / "config" / "avimor" / "user.reg", "garbage\n[\n");
  const auto result = Cli({"sims"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Avimor: Couldn't open registry key HKEY_CURRENT_USER\n");
  EXPECT_EQ(Lines(result.out).size(), static_cast<std::size_t>(kSimCount));
  EXPECT_EQ(test::ReadFile(dir_ / "config" / "avimor" / "user.reg"), "garbage\n[\n");
}

}  // namespace
}  // namespace avimor
