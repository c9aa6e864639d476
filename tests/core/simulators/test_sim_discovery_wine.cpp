// Finding FS2004 and FSX (boxed and Steam Edition) in a system.reg that Wine itself wrote: a fresh
// prefix made by wineboot, the installers' keys added by Wine's own reg.exe in the 32-bit view the
// installers write to (Wow6432Node on a 64-bit prefix), alone and beside the five older simulators.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/settings/settings_registry.h"
#include "core/simulators/simulators.h"
#include "platform/registry/registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/wine_fixtures.h"

namespace avimor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSteamKey =
    "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0";
constexpr std::string_view kBoxedFsxFolder =
    "C:\\Program Files (x86)\\Microsoft Games\\Microsoft Flight Simulator X";
constexpr std::string_view kSteamFsxFolder = "C:\\Program Files (x86)\\Steam\\steamapps\\common\\FSX";
constexpr std::string_view kFs2004Folder = "C:\\Program Files (x86)\\Microsoft Games\\Flight Simulator 9";

// One key an installer writes: under HKEY_LOCAL_MACHINE, a string value holding its folder.
struct InstallerKey {
  std::string key;
  std::string value;
  std::string folder;
};

InstallerKey KeyOf(SimId sim, std::string_view folder) {
  const SimInfo& info = GetSimInfo(sim);
  return {std::string(info.installKey), std::string(info.installValue), std::string(folder)};
}

InstallerKey SteamFsx() {
  return {std::string(kSteamKey), "SetupPath", std::string(kSteamFsxFolder)};
}

constexpr SimId kTheFive[] = {SimId::FS98, SimId::CFS, SimId::FS2K, SimId::CFS2, SimId::FS2002};

std::string FiveFolder(SimId sim) {
  return "C:\\Games\\" + std::string(SimText(sim));
}

struct Found {
  SimId sim;
  std::string exePath;
  std::string aircraftFolder;
};

struct WineCase {
  std::string name;
  std::vector<InstallerKey> keys;
  bool withTheFive;
  std::vector<Found> found;  // of the two later simulators; every other one is absent
  friend void PrintTo(const WineCase& row, std::ostream* out) { *out << row.name; }
};

class WineDiscoveryTest : public testing::TestWithParam<WineCase> {
 protected:
  // One fresh prefix for the whole suite; each case starts again from its pristine system.reg.
  static void SetUpTestSuite() {
    root_ = std::make_unique<test::TempDir>();
    environment_ = test::QuietWineEnvironment(Prefix());
    const test::RunResult boot = test::BootWinePrefix(environment_);
    booted_ = boot.status == 0 && WineserverDone();
    bootError_ = test::WineBootFailure(boot);
    if (booted_) {
      fs::copy_file(Prefix() / "system.reg", root_->path() / "pristine.reg");
    }
  }

  static void TearDownTestSuite() {
    test::RunProgram({"timeout", "60", "wineserver", "-k"}, environment_);
    root_.reset();
  }

  static fs::path Prefix() { return root_->path() / "prefix"; }

  // Waits until the wineserver has written the registry out and ended.
  static bool WineserverDone() {
    return test::RunProgram({"timeout", "120", "wineserver", "-w"}, environment_).status == 0;
  }

  // What the installers would leave: their keys added by reg.exe in the 32-bit view.
  static void AddKeys(const std::vector<InstallerKey>& keys) {
    fs::copy_file(root_->path() / "pristine.reg", Prefix() / "system.reg",
                  fs::copy_options::overwrite_existing);
    for (const InstallerKey& key : keys) {
      const test::RunResult added =
          test::RunProgram({"timeout", "120", "wine", "reg", "add", "HKLM\\" + key.key, "/v", key.value, "/t",
                            "REG_SZ", "/d", key.folder, "/f", "/reg:32"},
                           environment_);
      ASSERT_EQ(added.status, 0) << key.key << ": " << added.out << added.err;
    }
    ASSERT_TRUE(WineserverDone());
  }

  static inline std::unique_ptr<test::TempDir> root_;
  static inline test::WineEnvironment environment_;
  static inline bool booted_ = false;
  static inline std::string bootError_;
};

TEST_P(WineDiscoveryTest, FindsWhatTheInstallersWrote) {
  ASSERT_TRUE(booted_) << bootError_;
  std::vector<InstallerKey> keys = GetParam().keys;
  if (GetParam().withTheFive) {
    for (const SimId sim : kTheFive) {
      keys.push_back(KeyOf(sim, FiveFolder(sim)));
    }
  }
  AddKeys(keys);
  // Wine keeps the 32-bit view under Wow6432Node of a 64-bit prefix, where Avimor must look.
  ASSERT_NE(test::ReadFile(Prefix() / "system.reg")
                .find("[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games"),
            std::string::npos);

  platform::MachineRegistry machine(Prefix() / "system.reg");
  Settings settings;
  DiscoverSimulators(settings, SettingsRegistry(machine));
  DeriveAircraftFolders(settings);

  for (const SimId sim : kAllSims) {
    SCOPED_TRACE(std::string(SimText(sim)));
    const auto found = std::find_if(GetParam().found.begin(), GetParam().found.end(),
                                    [sim](const Found& f) { return f.sim == sim; });
    const bool older = std::find(std::begin(kTheFive), std::end(kTheFive), sim) != std::end(kTheFive);
    if (found != GetParam().found.end()) {
      EXPECT_TRUE(settings.Installed(sim));
      EXPECT_EQ(settings.Sim(sim).m_ExePath, found->exePath);
      EXPECT_EQ(settings.Sim(sim).m_AircraftFolder, found->aircraftFolder);
    } else if (older && GetParam().withTheFive) {
      EXPECT_TRUE(settings.Installed(sim));
      EXPECT_EQ(settings.Sim(sim).m_ExePath, FiveFolder(sim) + std::string(GetSimInfo(sim).executableName));
      EXPECT_EQ(settings.Sim(sim).m_AircraftFolder, FiveFolder(sim) + "\\Aircraft\\");
    } else {
      EXPECT_FALSE(settings.Installed(sim));
    }
  }
}

const Found kFs2004{SimId::FS2004, std::string(kFs2004Folder) + "\\fs9.exe",
                    std::string(kFs2004Folder) + "\\Aircraft\\"};
const Found kBoxedFsx{SimId::FSX, std::string(kBoxedFsxFolder) + "\\fsx.exe",
                      std::string(kBoxedFsxFolder) + "\\SimObjects\\Airplanes\\"};
const Found kSteamFsx{SimId::FSX, std::string(kSteamFsxFolder) + "\\fsx.exe",
                      std::string(kSteamFsxFolder) + "\\SimObjects\\Airplanes\\"};

INSTANTIATE_TEST_SUITE_P(
    Installers, WineDiscoveryTest,
    testing::Values(
        WineCase{"Fs2004Alone", {KeyOf(SimId::FS2004, kFs2004Folder)}, false, {kFs2004}},
        WineCase{"Fs2004WithTheFive", {KeyOf(SimId::FS2004, kFs2004Folder)}, true, {kFs2004}},
        WineCase{"BoxedFsxAlone", {KeyOf(SimId::FSX, kBoxedFsxFolder)}, false, {kBoxedFsx}},
        WineCase{"BoxedFsxWithTheFive", {KeyOf(SimId::FSX, kBoxedFsxFolder)}, true, {kBoxedFsx}},
        WineCase{"SteamFsxAloneCountsAsFsx", {SteamFsx()}, false, {kSteamFsx}},
        WineCase{"SteamFsxWithTheFive", {SteamFsx()}, true, {kSteamFsx}},
        WineCase{
            "BoxedFsxWinsOverSteam", {SteamFsx(), KeyOf(SimId::FSX, kBoxedFsxFolder)}, false, {kBoxedFsx}},
        WineCase{"AllSeven",
                 {KeyOf(SimId::FS2004, kFs2004Folder), KeyOf(SimId::FSX, kBoxedFsxFolder), SteamFsx()},
                 true,
                 {kFs2004, kBoxedFsx}}),
    [](const testing::TestParamInfo<WineCase>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
