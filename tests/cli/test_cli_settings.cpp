#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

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
  const std::string work = WindowsForm(dir_ / "work");
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{
                "FS98\t0\t\tAircraft\\\t",
                "CFS\t1\t%ProgramFiles%\\Microsoft Games\\CFS\\combatfs.exe\t%ProgramFiles%"
                "\\Microsoft Games\\CFS\\Aircraft\\\t" +
                    work + "\\AircraftCFS\\",
                "FS2K\t1\tC:\\FS2K\\\\fs2000.exe\tC:\\FS2K\\\\Aircraft\\\t" + work + "\\AircraftFS2K\\",
                "CFS2\t0\t\tAircraft\\\t",
                "FS2002\t1\tC:\\Games\\FS2002\\fs2002.exe\tC:\\Games\\FS2002\\Aircraft\\\t" + work +
                    "\\AircraftFS2002\\",
            }));
  EXPECT_TRUE(fs::is_directory(dir_ / "work" / "AircraftFS2002"));
  EXPECT_FALSE(fs::exists(dir_ / "config" / "avimor" / "user.reg"));
}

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
  EXPECT_EQ(Lines(result.out).size(), 5u);
  EXPECT_EQ(test::ReadFile(dir_ / "config" / "avimor" / "user.reg"), "garbage\n[\n");
}

}  // namespace
}  // namespace avimor
