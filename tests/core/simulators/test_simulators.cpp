#include <gtest/gtest.h>

#include "core/settings/settings_registry.h"
#include "core/simulators/simulators.h"
#include "platform/registry/registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_fixtures.h"

namespace avimor {
namespace {

struct Expected {
  SimId id;
  bool installed;
  std::string exePath;
  std::string aircraftFolder;
};

class DiscoveryTest : public testing::TestWithParam<Expected> {
 protected:
  static Settings Discover() {
    test::TempDir dir;
    test::WriteFile(dir / "system.reg", test::InstalledSimsSystemReg());
    platform::MachineRegistry machine(dir / "system.reg");
    Settings settings;
    DiscoverSimulators(settings, SettingsRegistry(machine));
    DeriveAircraftFolders(settings);
    return settings;
  }
};

TEST_P(DiscoveryTest, ReadsWhatTheInstallerWrote) {
  const Expected& e = GetParam();
  const Settings settings = Discover();
  EXPECT_EQ(settings.Installed(e.id), e.installed);
  EXPECT_EQ(settings.Sim(e.id).m_ExePath, e.exePath);
  EXPECT_EQ(settings.Sim(e.id).m_AircraftFolder, e.aircraftFolder);
  EXPECT_EQ(settings.Sim(e.id).m_ArchiveFolder, "");
}

INSTANTIATE_TEST_SUITE_P(
    Wow64Prefix, DiscoveryTest,
    testing::Values(Expected{SimId::FS2002, true, "C:\\Games\\FS2002\\fs2002.exe",
                             "C:\\Games\\FS2002\\Aircraft\\"},
                    Expected{SimId::FS2K, true, "C:\\FS2K\\\\fs2000.exe", "C:\\FS2K\\\\Aircraft\\"},
                    Expected{SimId::CFS, true, "%ProgramFiles%\\Microsoft Games\\CFS\\combatfs.exe",
                             "%ProgramFiles%\\Microsoft Games\\CFS\\Aircraft\\"},
                    Expected{SimId::FS98, false, "", "Aircraft\\"},
                    Expected{SimId::CFS2, false, "", "Aircraft\\"},
                    Expected{SimId::FS2004, false, "", "Aircraft\\"},
                    Expected{SimId::FSX, false, "", "SimObjects\\Airplanes\\"}),
    [](const testing::TestParamInfo<Expected>& info) { return std::string(SimText(info.param.id)); });

TEST(Discovery, NoSystemRegMeansNothingInstalled) {
  test::TempDir dir;
  platform::MachineRegistry machine(dir / "missing" / "system.reg");
  Settings settings;
  DiscoverSimulators(settings, SettingsRegistry(machine));
  for (SimId id : kAllSims) {
    EXPECT_FALSE(settings.Installed(id)) << SimText(id);
  }
  EXPECT_EQ(FirstStartSim(settings), SimId::FS98);
}

TEST(Selection, CopiesThePathsAndLeavesTheTableAlone) {
  Settings settings;
  settings.Sim(SimId::CFS) = {"C:\\CFS\\combatfs.exe", "C:\\CFS\\Aircraft\\", "C:\\Archive\\", {}};
  SelectCurrentSim(settings, SimId::CFS);
  EXPECT_EQ(settings.m_CurrentSim, SimId::CFS);
  EXPECT_EQ(settings.m_Cur.m_ArchiveFolder, "C:\\Archive\\");
  settings.m_Cur.m_ArchiveFolder = "changed";
  EXPECT_EQ(settings.Sim(SimId::CFS).m_ArchiveFolder, "C:\\Archive\\");
}

struct FirstStartCase {
  std::string name;
  std::vector<SimId> installed;
  SimId expected;
};

class FirstStartTest : public testing::TestWithParam<FirstStartCase> {};

TEST_P(FirstStartTest, PrefersTheNewestInstalledSimulator) {
  Settings settings;
  for (SimId id : GetParam().installed) {
    settings.m_Installed[Index(id)] = true;
  }
  EXPECT_EQ(FirstStartSim(settings), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStartTest,
    testing::Values(FirstStartCase{"All", {SimId::FS98, SimId::CFS, SimId::FS2002}, SimId::FS2002},
                    FirstStartCase{"FsxFirst", {SimId::FS2002, SimId::FSX, SimId::FS2004}, SimId::FSX},
                    FirstStartCase{
                        "Fs2004OverFs2002", {SimId::FS2002, SimId::FS2004, SimId::CFS}, SimId::FS2004},
                    FirstStartCase{"Cfs2OverFs2k", {SimId::FS2K, SimId::CFS2}, SimId::CFS2},
                    FirstStartCase{"Fs98OverCfs", {SimId::CFS, SimId::FS98}, SimId::FS98},
                    FirstStartCase{"CfsAlone", {SimId::CFS}, SimId::CFS},
                    FirstStartCase{"None", {}, SimId::FS98}),
    [](const testing::TestParamInfo<FirstStartCase>& info) { return info.param.name; });

TEST(SimText, ConvertsWholeTextsWithCapitals) {
  for (SimId id : kAllSims) {
    EXPECT_EQ(SimFromText(SimText(id)), id);
  }
  EXPECT_EQ(SimFromText("fs98"), std::nullopt);
  EXPECT_EQ(SimFromText("FS98 "), std::nullopt);
  EXPECT_EQ(SimFromText(""), std::nullopt);
}

}  // namespace
}  // namespace avimor
