#include "core/simulators/aircraft_roots.h"

#include <gtest/gtest.h>

#include <string>

namespace avimor {
namespace {

SimPaths Fsx() {
  SimPaths sim;
  sim.m_ExePath = "C:\\FSX\\fsx.exe";
  sim.m_AircraftFolder = "C:\\FSX\\SimObjects\\Airplanes\\";
  sim.m_MoreAircraftFolders = {"C:\\FSX\\SimObjects\\Rotorcraft\\", "D:\\Addons\\Jets\\"};
  return sim;
}

struct RecordCase {
  std::string name;
  std::string root;
  std::string record;
};

class RootRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RootRecordTest, RecordsTheRootAndFindsItAgain) {
  EXPECT_EQ(RootRecord(Fsx(), GetParam().root), GetParam().record);
  EXPECT_TRUE(SameWindowsFolder(RootOfRecord(Fsx(), GetParam().record), GetParam().root));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootRecordTest,
    testing::Values(RecordCase{"MainRootRecordsNothing", "C:\\FSX\\SimObjects\\Airplanes\\", ""},
                    RecordCase{"MainRootInOtherCapitals", "c:\\fsx\\simobjects\\AIRPLANES", ""},
                    RecordCase{"InsideTheSimulatorRelative", "C:\\FSX\\SimObjects\\Rotorcraft\\",
                               "SimObjects\\Rotorcraft\\"},
                    RecordCase{"ElsewhereWhole", "D:\\Addons\\Jets\\", "D:\\Addons\\Jets\\"}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

struct OfRecordCase {
  std::string name;
  std::string record;
  std::string root;
};

class RootOfRecordTest : public testing::TestWithParam<OfRecordCase> {};

TEST_P(RootOfRecordTest, GivesARootTheSimulatorHas) {
  EXPECT_EQ(RootOfRecord(Fsx(), GetParam().record), GetParam().root);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootOfRecordTest,
    testing::Values(OfRecordCase{"NoRecordIsTheMainRoot", "", "C:\\FSX\\SimObjects\\Airplanes\\"},
                    OfRecordCase{"OtherCapitalsAndNoBackslash", "simobjects\\ROTORCRAFT",
                                 "C:\\FSX\\SimObjects\\Rotorcraft\\"},
                    OfRecordCase{"RootTheSimulatorNoLongerHas", "Addon Aircraft\\",
                                 "C:\\FSX\\SimObjects\\Airplanes\\"},
                    OfRecordCase{"WholePathOfARoot", "d:\\addons\\jets\\", "D:\\Addons\\Jets\\"},
                    OfRecordCase{"RecordOfTheMainRootItself", "SimObjects\\Airplanes\\",
                                 "C:\\FSX\\SimObjects\\Airplanes\\"}),
    [](const testing::TestParamInfo<OfRecordCase>& info) { return info.param.name; });

TEST(AircraftRoots, MainRootFirstThenTheOthers) {
  EXPECT_EQ(AircraftRoots(Fsx()),
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Airplanes\\", "C:\\FSX\\SimObjects\\Rotorcraft\\",
                                      "D:\\Addons\\Jets\\"}));
  SimPaths fs2002;
  fs2002.m_AircraftFolder = "C:\\FS2002\\Aircraft\\";
  EXPECT_EQ(AircraftRoots(fs2002), std::vector<std::string>{"C:\\FS2002\\Aircraft\\"});
}

}  // namespace
}  // namespace avimor
