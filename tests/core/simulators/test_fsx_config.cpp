#include "core/simulators/fsx_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/simulators/simulators.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// What fsx.cfg's [Main] section lists when FSX writes it the first time.
constexpr std::string_view kDefaultMain =
    "[Main]\r\n"
    "User Objects=Airplane, Helicopter\r\n"
    "SimObjectPaths.0=SimObjects\\Airplanes\r\n"
    "SimObjectPaths.1=SimObjects\\Rotorcraft\r\n"
    "SimObjectPaths.2=SimObjects\\GroundVehicles\r\n"
    "SimObjectPaths.3=SimObjects\\Boats\r\n"
    "SimObjectPaths.4=SimObjects\\Animals\r\n"
    "SimObjectPaths.5=SimObjects\\Misc\r\n";

struct ConfigCase {
  std::string name;
  std::string text;
  std::vector<std::string> values;
};

class ReadSimObjectPathsTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(ReadSimObjectPathsTest, GivesTheValuesOfMainInTheOrderOfTheirNumbers) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "fsx.cfg", GetParam().text);
  EXPECT_EQ(ReadSimObjectPaths(dir.path() / "fsx.cfg"), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSimObjectPathsTest,
    testing::Values(
        ConfigCase{"DefaultWithCrLf",
                   std::string(kDefaultMain),
                   {"SimObjects\\Airplanes", "SimObjects\\Rotorcraft", "SimObjects\\GroundVehicles",
                    "SimObjects\\Boats", "SimObjects\\Animals", "SimObjects\\Misc"}},
        ConfigCase{
            "LineFeedsOnly", "[Main]\nSimObjectPaths.0=SimObjects\\Airplanes\n", {"SimObjects\\Airplanes"}},
        ConfigCase{"BlanksAroundNameSignAndValue",
                   "  [Main]  \r\n  SimObjectPaths.0 \t=  My Planes\\Jets \t\r\n",
                   {"My Planes\\Jets"}},
        ConfigCase{
            "AnyCapitals", "[MAIN]\r\nsimobjectpaths.0=SimObjects\\Airplanes\r\n", {"SimObjects\\Airplanes"}},
        ConfigCase{"OrderOfNumbersNotOfLines",
                   "[Main]\r\nSimObjectPaths.10=C\r\nSimObjectPaths.2=B\r\nSimObjectPaths.0=A\r\n",
                   {"A", "B", "C"}},
        ConfigCase{"AbsolutePathKept",
                   "[Main]\r\nSimObjectPaths.6=D:\\Addons\\SimObjects\\Airplanes\r\n",
                   {"D:\\Addons\\SimObjects\\Airplanes"}},
        ConfigCase{"CommentAfterTheValue", "[Main]\r\nSimObjectPaths.0=Extra // my jets\r\n", {"Extra"}},
        ConfigCase{"OtherSectionsIgnored",
                   "[Display]\r\nSimObjectPaths.0=Wrong\r\n[Main]\r\nSimObjectPaths.1=Right\r\n[SOUND]\r\n"
                   "SimObjectPaths.2=Wrong too\r\n",
                   {"Right"}},
        ConfigCase{"OtherNamesIgnored",
                   "[Main]\r\nSimObjectPaths=A\r\nSimObjectPaths.x=B\r\nSimObjectPaths.1x=C\r\n"
                   "SimObjectPath.0=D\r\nSimObjectPaths.3=\r\nSimObjectPaths.4=E\r\n",
                   {"E"}},
        ConfigCase{"ByteOrderMark", "\xEF\xBB\xBF[Main]\r\nSimObjectPaths.0=A\r\n", {"A"}},
        ConfigCase{"NoMainSection", "[Display]\r\nWideViewAspect=True\r\n", {}}, ConfigCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

TEST(ReadSimObjectPaths, MissingFileGivesNothing) {
  test::TempDir dir;
  EXPECT_TRUE(ReadSimObjectPaths(dir.path() / "fsx.cfg").empty());
  EXPECT_TRUE(ReadSimObjectPaths(dir.path()).empty());
}

struct FolderCase {
  std::string name;
  std::string value;
  std::string folder;
};

class SimObjectFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(SimObjectFolderTest, NamesTheFolderInWindowsForm) {
  EXPECT_EQ(SimObjectFolder("C:\\FSX\\", GetParam().value), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimObjectFolderTest,
    testing::Values(FolderCase{"Relative", "SimObjects\\Rotorcraft", "C:\\FSX\\SimObjects\\Rotorcraft\\"},
                    FolderCase{"RelativeEndingWithBackslash", "Addons\\", "C:\\FSX\\Addons\\"},
                    FolderCase{"ForwardSlashes", "SimObjects/Rotorcraft",
                               "C:\\FSX\\SimObjects\\Rotorcraft\\"},
                    FolderCase{"Absolute", "D:\\Addons\\Jets", "D:\\Addons\\Jets\\"},
                    FolderCase{"AbsoluteSmallLetter", "d:\\Addons", "d:\\Addons\\"},
                    FolderCase{"RootOfTheSimulatorsDrive", "\\Addons", "C:\\Addons\\"},
                    FolderCase{"DotsResolved", ".\\Addons\\.\\Old\\..\\Jets", "C:\\FSX\\Addons\\Jets\\"},
                    FolderCase{"NeverAboveTheDrive", "..\\..\\..\\Jets", "C:\\Jets\\"},
                    FolderCase{"DoubledBackslashes", "Addons\\\\Jets", "C:\\FSX\\Addons\\Jets\\"},
                    FolderCase{"NetworkPathNotReached", "\\\\server\\share\\Jets", ""},
                    FolderCase{"Windows1252",
                               "Avi\xF5"
                               "es",
                               "C:\\FSX\\Avi\xC3\xB5"
                               "es\\"},
                    FolderCase{"Utf8Kept",
                               "Avi\xC3\xB5"
                               "es",
                               "C:\\FSX\\Avi\xC3\xB5"
                               "es\\"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

// A prefix with FSX in C:\FSX: aircraft in Airplanes, Rotorcraft and an added folder, FSX's other
// SimObjects folders with their sim.cfg objects.
class MoreAircraftFoldersTest : public testing::Test {
 protected:
  MoreAircraftFoldersTest()
      : drives_(platform::DriveMap::ForPrefix(test::MakePrefix(dir_.path() / "prefix", ""))) {
    const fs::path objects = Fsx() / "SimObjects";
    test::MakeAircraftFolder(objects / "Airplanes", "C172", {"Cessna Skyhawk"});
    test::MakeAircraftFolder(objects / "Rotorcraft", "Bell", {"Bell 206B JetRanger"});
    test::MakeAircraftFolder(Fsx() / "Addon Jets", "Lear", {"Learjet 45"}, "AIRCRAFT.CFG");
    for (const char* other : {"GroundVehicles", "Boats", "Animals", "Misc"}) {
      test::WriteFile(objects / other / "Thing" / "sim.cfg", "[fltsim.0]\r\ntitle=Thing\r\n");
    }
    fs::create_directories(Fsx() / "Empty Addons");
  }
  fs::path Fsx() const { return dir_.path() / "prefix" / "drive_c" / "FSX"; }
  std::vector<std::string> More(const std::vector<std::string>& configured) const {
    return MoreAircraftFolders(drives_, "C:\\FSX\\", "C:\\FSX\\SimObjects\\Airplanes\\",
                               {"SimObjects\\Rotorcraft\\"}, configured);
  }

  test::TempDir dir_;
  platform::DriveMap drives_;
};

TEST_F(MoreAircraftFoldersTest, DefaultConfigurationAddsOnlyRotorcraft) {
  test::WriteFile(dir_.path() / "fsx.cfg", kDefaultMain);
  EXPECT_EQ(More(ReadSimObjectPaths(dir_.path() / "fsx.cfg")),
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Rotorcraft\\"}));
}

TEST_F(MoreAircraftFoldersTest, AddedFolderWithAircraftFollowsTheDefaults) {
  EXPECT_EQ(More({"SimObjects\\Airplanes", "Addon Jets", "SimObjects\\Boats"}),
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Rotorcraft\\", "C:\\FSX\\Addon Jets\\"}));
}

TEST_F(MoreAircraftFoldersTest, AbsolutePathInAnyCapitalsCountsOnce) {
  EXPECT_EQ(More({"C:\\FSX\\Addon Jets", "c:\\fsx\\ADDON JETS\\", "C:\\fsx\\simobjects\\ROTORCRAFT",
                  "c:\\FSX\\SimObjects\\Airplanes\\"}),
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Rotorcraft\\", "C:\\FSX\\Addon Jets\\"}));
}

TEST_F(MoreAircraftFoldersTest, FolderWrittenThroughDotsCountsOnce) {
  EXPECT_EQ(More({".\\SimObjects\\Airplanes", "SimObjects\\..\\SimObjects\\Rotorcraft\\", "Addon Jets\\.",
                  "SimObjects\\..\\Addon Jets"}),
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Rotorcraft\\", "C:\\FSX\\Addon Jets\\"}));
}

TEST_F(MoreAircraftFoldersTest, FoldersThatHoldNoAircraftAreLeftOut) {
  EXPECT_EQ(More({"Does Not Exist", "Empty Addons", "Q:\\No Drive", "\\\\server\\Jets", "SimObjects\\Misc"}),
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Rotorcraft\\"}));
}

// At start-up: FSX gets Rotorcraft and what its fsx.cfg adds, the other simulators nothing more.
TEST_F(MoreAircraftFoldersTest, StartUpFindsFsxsRootsFromItsConfiguration) {
  Settings settings;
  for (const SimId id : {SimId::FSX, SimId::FS2004, SimId::FS2002}) {
    settings.m_Installed[Index(id)] = true;
    settings.Sim(id).m_ExePath = "C:\\FSX\\" + std::string(SimText(id)) + ".exe";
  }
  DeriveAircraftFolders(settings);
  FindMoreAircraftFolders(settings, drives_);
  EXPECT_EQ(settings.Sim(SimId::FSX).m_MoreAircraftFolders,
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Rotorcraft\\"}));

  test::WriteFile(dir_.path() / "prefix" / "drive_c" / "users" / "pat" / "AppData" / "Roaming" / "Microsoft" /
                      "FSX" / "fsx.cfg",
                  std::string(kDefaultMain) + "SimObjectPaths.6=Addon Jets\r\n");
  FindMoreAircraftFolders(settings, drives_);
  EXPECT_EQ(settings.Sim(SimId::FSX).m_MoreAircraftFolders,
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Rotorcraft\\", "C:\\FSX\\Addon Jets\\"}));
  EXPECT_TRUE(settings.Sim(SimId::FS2004).m_MoreAircraftFolders.empty());
  EXPECT_TRUE(settings.Sim(SimId::FS2002).m_MoreAircraftFolders.empty());
}

class FindFsxConfigTest : public testing::Test {
 protected:
  FindFsxConfigTest()
      : drives_(platform::DriveMap::ForPrefix(test::MakePrefix(dir_.path() / "prefix", ""))) {}
  fs::path Users() const { return dir_.path() / "prefix" / "drive_c" / "users"; }

  test::TempDir dir_;
  platform::DriveMap drives_;
};

TEST_F(FindFsxConfigTest, VistaLayoutOfWine) {
  fs::create_directories(Users() / "Public");
  const fs::path cfg = Users() / "pat" / "AppData" / "Roaming" / "Microsoft" / "FSX" / "fsx.cfg";
  test::WriteFile(cfg, kDefaultMain);
  EXPECT_EQ(FindFsxConfig(drives_), cfg);
}

TEST_F(FindFsxConfigTest, OlderApplicationDataLayoutInOtherCapitals) {
  const fs::path cfg = Users() / "steamuser" / "Application Data" / "microsoft" / "fsx" / "FSX.CFG";
  test::WriteFile(cfg, kDefaultMain);
  EXPECT_EQ(FindFsxConfig(drives_), cfg);
}

TEST_F(FindFsxConfigTest, NoneInThePrefix) {
  fs::create_directories(Users() / "pat" / "AppData" / "Roaming" / "Microsoft" / "FSX");
  EXPECT_EQ(FindFsxConfig(drives_), fs::path());
}

}  // namespace
}  // namespace avimor
