#include <gtest/gtest.h>

#include "core/parking/rollout.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// An archive that puts two items into the aircraft folder, and the one of them that another
// program installs once Roll Out has looked for the last time, so that moving it into place fails.
struct BlockedItem {
  const char* label;
  const char* blocked;
};
void PrintTo(const BlockedItem& item, std::ostream* out) {
  *out << item.label;
}

// Makes the blocking item when the move into place begins.
class BlockingAtTheMove : public ParkingProgress {
 public:
  explicit BlockingAtTheMove(fs::path blocker) : blocker_(std::move(blocker)) {}
  void StepBegun(ParkingStep step) override {
    if (step == ParkingStep::kMovingIntoPlace) {
      test::WriteFile(blocker_ / "installed.txt", "installed meanwhile");
    }
  }
  void ShareDone(double) override {}
  bool StopRequested() override { return false; }

 private:
  fs::path blocker_;
};

class RollOutStagingTest : public testing::TestWithParam<BlockedItem> {
 protected:
  test::ListsWorkspace w_;
};

TEST_P(RollOutStagingTest, FailedMoveIntoPlaceLeavesNeitherStagingNorHalfTheArchive) {
  test::MakeZip(w_.ArchiveHost() / "Alpha.zip", {{"Alpha/aircraft.cfg", "title=Alpha One\r\n"},
                                                 {"Alpha/model/a.mdl", "alpha model"},
                                                 {"Beta/b.txt", "beta notes"}});
  const fs::path blocker = w_.AircraftHost() / GetParam().blocked;
  // As the move into place begins, the item appears in the aircraft folder.
  BlockingAtTheMove progress(blocker);
  w_.Refresh();
  w_.SelectMothballed("Alpha One");
  try {
    OnButtonRollOut(w_.workspace, w_.available, w_.mothballed, &progress);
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

// The item appears, in other capitals, while the archive is unpacked: Roll Out looks again before
// the move and refuses, changing nothing.
TEST_P(RollOutStagingTest, AnItemMadeWhileUnpackingIsFoundBeforeTheMove) {
  test::MakeZip(w_.ArchiveHost() / "Alpha.zip", {{"Alpha/aircraft.cfg", "title=Alpha One\r\n"},
                                                 {"Alpha/model/a.mdl", "alpha model"},
                                                 {"Beta/b.txt", "beta notes"}});
  const std::string blocked = ToLowerAscii(GetParam().blocked);
  w_.zip.SetProgress([&](double share) {
    if (share >= 1.0 && !fs::exists(w_.AircraftHost() / blocked)) {
      test::WriteFile(w_.AircraftHost() / blocked / "installed.txt", "installed meanwhile");
    }
  });
  w_.Refresh();
  w_.SelectMothballed("Alpha One");
  OnButtonRollOut(w_.workspace, w_.available, w_.mothballed);

  ASSERT_EQ(w_.messages.shown.size(), 1u);
  EXPECT_EQ(w_.messages.shown[0].text,
            "The aircraft folder already holds " + blocked + ". Roll Out has changed nothing.");
  EXPECT_EQ(test::FilesBelow(w_.AircraftHost()),
            (std::vector<std::string>{blocked, blocked + "/installed.txt"}));
  EXPECT_TRUE(fs::exists(w_.ArchiveHost() / "Alpha.zip"));
}

INSTANTIATE_TEST_SUITE_P(Items, RollOutStagingTest,
                         testing::Values(BlockedItem{"FirstItem", "Alpha"}, BlockedItem{"LastItem", "Beta"}),
                         [](const testing::TestParamInfo<BlockedItem>& info) { return info.param.label; });

}  // namespace
}  // namespace avimor
