#include <gtest/gtest.h>

#include "core/parking/rollout.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// An archive that puts two items into the aircraft folder, and the one of them that another
// program installs while the archive is being unpacked, so that moving it into place fails.
struct BlockedItem {
  const char* label;
  const char* blocked;
};
void PrintTo(const BlockedItem& item, std::ostream* out) {
  *out << item.label;
}

class RollOutStagingTest : public testing::TestWithParam<BlockedItem> {
 protected:
  test::ListsWorkspace w_;
};

TEST_P(RollOutStagingTest, FailedMoveIntoPlaceLeavesNeitherStagingNorHalfTheArchive) {
  test::MakeZip(w_.ArchiveHost() / "Alpha.zip", {{"Alpha/aircraft.cfg", "title=Alpha One\r\n"},
                                                 {"Alpha/model/a.mdl", "alpha model"},
                                                 {"Beta/b.txt", "beta notes"}});
  const fs::path blocker = w_.AircraftHost() / GetParam().blocked;
  // Once every entry is unpacked, the item appears in the aircraft folder.
  w_.zip.SetProgress([&](double share) {
    if (share >= 1.0 && !fs::exists(blocker)) {
      test::WriteFile(blocker / "installed.txt", "installed meanwhile");
    }
  });
  w_.Refresh();
  w_.SelectMothballed("Alpha One");
  try {
    OnButtonRollOut(w_.workspace, w_.available, w_.mothballed);
    ADD_FAILURE() << "Roll Out moved onto an installed item";
  } catch (const platform::FileError& failure) {
    EXPECT_EQ(std::string(failure.what()), "Unable to move " + std::string(GetParam().blocked) +
                                               " into the aircraft folder C:\\Sim\\Aircraft\\" +
                                               ". Roll Out has changed nothing.");
  }

  const std::string blocked = GetParam().blocked;
  EXPECT_EQ(test::FilesBelow(w_.AircraftHost()),
            (std::vector<std::string>{blocked, blocked + "/installed.txt"}));
  EXPECT_EQ(test::ReadFile(blocker / "installed.txt"), "installed meanwhile");
  EXPECT_TRUE(fs::exists(w_.ArchiveHost() / "Alpha.zip"));
  EXPECT_FALSE(w_.zip.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Items, RollOutStagingTest,
                         testing::Values(BlockedItem{"FirstItem", "Alpha"}, BlockedItem{"LastItem", "Beta"}),
                         [](const testing::TestParamInfo<BlockedItem>& info) { return info.param.label; });

}  // namespace
}  // namespace avimor
