#include "core/install/install_space.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::uint64_t kMB = std::uint64_t{1} << 20;

struct RoomCase {
  const char* name;
  std::vector<SpaceNeed> needs;
  std::string refusal;  // empty when it fits
};

// Two disks: the aircraft folder's with 100 MB free and the archive folder's with 70 MB free;
// /unknown cannot be looked at.
std::optional<platform::DiskSpace> FakeDisks(const fs::path& folder) {
  static const std::map<fs::path, platform::DiskSpace> kDisks = {
      {"/sim/Aircraft", {100 * kMB, 1}}, {"/sim/Gauges", {100 * kMB, 1}}, {"/archives", {70 * kMB, 2}}};
  const auto disk = kDisks.find(folder);
  return disk == kDisks.end() ? std::nullopt : std::optional(disk->second);
}

class Room : public testing::TestWithParam<RoomCase> {};

TEST_P(Room, IsCheckedOnEachDiskWithTheSpareKept) {
  EXPECT_EQ(WhyNoRoom("/downloads/Pack.tar.zst", GetParam().needs, FakeDisks), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Needs, Room,
    testing::Values(
        RoomCase{"FitsWithTheSpare", {{"/sim/Aircraft", "C:\\Sim\\Aircraft\\", 36 * kMB}}, ""},
        RoomCase{"EatsIntoTheSpare",
                 {{"/sim/Aircraft", "C:\\Sim\\Aircraft\\", 37 * kMB}},
                 "Installing Pack.tar.zst needs 37.0 MB on the disk of C:\\Sim\\Aircraft\\, which has "
                 "100.0 MB free; Install leaves 64.0 MB of a disk free. Nothing has been installed."},
        RoomCase{"LargerThanTheDisk",
                 {{"/sim/Aircraft", "C:\\Sim\\Aircraft\\", std::uint64_t{16} << 30}},
                 "Installing Pack.tar.zst needs 16.00 GB on the disk of C:\\Sim\\Aircraft\\, which has "
                 "100.0 MB free; Install leaves 64.0 MB of a disk free. Nothing has been installed."},
        // As mothballed the staged folder and its archive are on the disk at once.
        RoomCase{"TwoNeedsOnOneDiskAddUp",
                 {{"/sim/Aircraft", "C:\\Sim\\Aircraft\\", 20 * kMB},
                  {"/sim/Gauges", "C:\\Sim\\Gauges\\", 20 * kMB}},
                 "Installing Pack.tar.zst needs 40.0 MB on the disk of C:\\Sim\\Aircraft\\, which has "
                 "100.0 MB free; Install leaves 64.0 MB of a disk free. Nothing has been installed."},
        RoomCase{
            "TheSecondDiskIsShort",
            {{"/sim/Aircraft", "C:\\Sim\\Aircraft\\", 20 * kMB}, {"/archives", "D:\\Archives\\", 20 * kMB}},
            "Installing Pack.tar.zst needs 20.0 MB on the disk of D:\\Archives\\, which has 70.0 MB "
            "free; Install leaves 64.0 MB of a disk free. Nothing has been installed."},
        RoomCase{"ADiskThatCannotBeLookedAtIsLeftToTheWrite", {{"/unknown", "C:\\X\\", 1000 * kMB}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeclaredBytes, CountTheWantedAircraftAndTheGaugesWithEachEntrysBlock) {
  DownloadContents contents;
  contents.aircraft.resize(2);
  contents.places["Cub/a.mdl"] = {EntryPlace::Aircraft, 0, "a.mdl", false, 10000};
  contents.places["Cub/model"] = {EntryPlace::Aircraft, 0, "model", true, 0};
  contents.places["Dc3/b.mdl"] = {EntryPlace::Aircraft, 1, "b.mdl", false, 5000};
  contents.places["Gauges/x.gau"] = {EntryPlace::Gauge, 0, "x.gau", false, 7};
  EXPECT_EQ(DeclaredBytes(contents, {true, false}), 10000 + 7 + 3 * kEntryOverheadBytes);
  EXPECT_EQ(DeclaredBytes(contents, {true, true}), 15000 + 7 + 4 * kEntryOverheadBytes);
}

}  // namespace
}  // namespace avimor
