// Mothball and Roll Out report their steps as one rising bar, and a stop before the point of no
// return leaves the aircraft folder and the archive folder exactly as they were.
#include "core/parking/parking_progress.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "core/parking/mothball.h"
#include "core/parking/rollout.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using Step = ParkingStep;

// Asks to stop from the moment the step `stopAt` has begun.
class RecordingProgress : public ParkingProgress {
 public:
  // Without stopAt it only records: an empty optional equals no step, so StopRequested stays
  // false.
  explicit RecordingProgress(std::optional<Step> stopAt = std::nullopt) : stopAt_(stopAt) {}
  void StepBegun(Step step) override {
    steps.push_back(step);
    // Once set, the wish stays set through later steps, so a command that goes on still gets true
    // whenever it asks.
    stopping_ = stopping_ || step == stopAt_;
  }
  void ShareDone(double share) override { shares.push_back(share); }
  bool StopRequested() override { return stopping_; }

  std::vector<Step> steps;
  std::vector<double> shares;

 private:
  std::optional<Step> stopAt_;
  bool stopping_ = false;
};

enum class Command { kMothball, kRollOut };

// A rich aircraft with a few hundred more files, installed or mothballed.
class ParkingProgressTest : public testing::Test {
 protected:
  // Leaves the aircraft on the side its command starts from: for Roll Out a real Mothball runs
  // first, and its result is asserted, since a failed one would leave nothing to unpack.
  void Prepare(Command command) {
    w_.MakeRichAircraft("Cessna", {"Cessna 172"});
    for (int i = 0; i < 200; ++i) {
      // Sizes run from 500 to 699 bytes and the letters from a to z in turn, so g27 holds 527
      // times the letter b.
      test::WriteFile(w_.AircraftHost() / "Cessna" / "gauges" / ("g" + std::to_string(i)),
                      std::string(500 + i, static_cast<char>('a' + i % 26)));
    }
    if (command == Command::kRollOut) {
      Run(Command::kMothball, nullptr);
      ASSERT_TRUE(w_.messages.shown.empty());
      ASSERT_FALSE(fs::exists(w_.AircraftHost() / "Cessna"));
    }
  }
  // Refreshes first, because the title must be in the list of the side the aircraft is on now
  // before it can be selected. A null progress runs the command unwatched.
  void Run(Command command, ParkingProgress* progress) {
    w_.Refresh();
    if (command == Command::kMothball) {
      w_.SelectAvailable("Cessna 172");
      OnButtonMothball(w_.workspace, w_.available, w_.mothballed, progress);
    } else {
      w_.SelectMothballed("Cessna 172");
      OnButtonRollOut(w_.workspace, w_.available, w_.mothballed, progress);
    }
  }
  test::ListsWorkspace w_;
};

struct StepsCase {
  const char* name;
  Command command;
  std::vector<Step> steps;
  friend void PrintTo(const StepsCase& row, std::ostream* out) { *out << row.name; }
};

// The fixture is a plain Test, so the parameter comes in through WithParamInterface, and suites
// with different rows can share Prepare and Run.
class StepsTest : public ParkingProgressTest, public testing::WithParamInterface<StepsCase> {};

TEST_P(StepsTest, EveryStepIsNamedAndOneBarRisesOverTheWholeCommand) {
  Prepare(GetParam().command);
  RecordingProgress progress;
  Run(GetParam().command, &progress);
  EXPECT_TRUE(w_.messages.shown.empty());
  EXPECT_EQ(progress.steps, GetParam().steps);
  // More than two reports a step on average: three steps need at least seven. It is fatal because
  // front() and back() below need a non-empty vector.
  ASSERT_GT(progress.shares.size(), 2 * progress.steps.size());
  EXPECT_EQ(progress.shares.front(), 0.0);
  EXPECT_DOUBLE_EQ(progress.shares.back(), 1.0);
  // Equal neighbours pass but a fall does not, so no step may start the bar again from 0.
  EXPECT_TRUE(std::is_sorted(progress.shares.begin(), progress.shares.end()));
  // The zip kit reports to nobody once the command is over.
  EXPECT_FALSE(w_.zip.IsOpen());
  const std::size_t reported = progress.shares.size();
  // The opposite command is the one that can run now, as the first has moved the aircraft to the
  // other side. It is not given progress, whose count must therefore stand still.
  Run(GetParam().command == Command::kMothball ? Command::kRollOut : Command::kMothball, nullptr);
  EXPECT_EQ(progress.shares.size(), reported);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StepsTest,
    testing::Values(StepsCase{"Mothball",
                              Command::kMothball,
                              {Step::kPacking, Step::kCheckingArchive, Step::kDeletingFolder}},
                    StepsCase{"RollOut",
                              Command::kRollOut,
                              {Step::kUnpacking, Step::kCheckingUnpacked, Step::kMovingIntoPlace}}),
    [](const testing::TestParamInfo<StepsCase>& info) { return info.param.name; });

struct StopCase {
  const char* name;
  Command command;
  Step step;
  friend void PrintTo(const StopCase& row, std::ostream* out) { *out << row.name; }
};

class StopTest : public ParkingProgressTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopBeforeThePointOfNoReturnChangesNothing) {
  Prepare(GetParam().command);
  // Covers the whole work folder and is taken after Prepare, so for Roll Out the archive is part
  // of the state to be kept.
  const test::TreeSnapshot before = test::Snapshot(w_.dir.path());
  w_.Refresh();
  const std::vector<std::string> available = w_.available.Entries();
  const std::vector<std::string> mothballed = w_.mothballed.Entries();
  RecordingProgress progress(GetParam().step);
  Run(GetParam().command, &progress);
  EXPECT_TRUE(w_.messages.shown.empty());
  ASSERT_FALSE(progress.steps.empty());
  // No later step may begin: a stop in kCheckingArchive must end the list there, without
  // kDeletingFolder.
  EXPECT_EQ(progress.steps.back(), GetParam().step);
  EXPECT_EQ(test::Snapshot(w_.dir.path()), before);
  EXPECT_EQ(w_.available.Entries(), available);
  EXPECT_EQ(w_.mothballed.Entries(), mothballed);
  EXPECT_FALSE(w_.zip.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StopTest,
    testing::Values(StopCase{"Packing", Command::kMothball, Step::kPacking},
                    StopCase{"CheckingArchive", Command::kMothball, Step::kCheckingArchive},
                    StopCase{"Unpacking", Command::kRollOut, Step::kUnpacking},
                    StopCase{"CheckingUnpacked", Command::kRollOut, Step::kCheckingUnpacked}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

class LateStopTest : public ParkingProgressTest, public testing::WithParamInterface<StopCase> {};

// Once the folder is being deleted or the unpacked folder moved into place, the command finishes.
TEST_P(LateStopTest, StopAfterThePointOfNoReturnIsNotHeard) {
  Prepare(GetParam().command);
  RecordingProgress progress(GetParam().step);
  Run(GetParam().command, &progress);
  EXPECT_TRUE(w_.messages.shown.empty());
  EXPECT_FALSE(CanStopDuring(GetParam().step));
  EXPECT_EQ(progress.steps.back(), GetParam().step);
  // The end is that of a command nobody stopped: Roll Out leaves the folder and no archive,
  // Mothball the archive and no folder.
  const bool installed = GetParam().command == Command::kRollOut;
  EXPECT_EQ(fs::exists(w_.AircraftHost() / "Cessna"), installed);
  EXPECT_EQ(fs::exists(w_.ArchiveHost() / "Cessna.zip"), !installed);
  // Counts every file, so an unfinished archive left beside Cessna.zip would fail too.
  EXPECT_EQ(test::FilesBelow(w_.ArchiveHost()).size(), installed ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LateStopTest,
    testing::Values(StopCase{"DeletingFolder", Command::kMothball, Step::kDeletingFolder},
                    StopCase{"MovingIntoPlace", Command::kRollOut, Step::kMovingIntoPlace}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
