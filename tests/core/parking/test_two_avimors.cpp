// Two avimor-cli processes at once on the same prefix: the second is started at many instants of
// the first one's run. After each run every aircraft is whole in its folder or complete in its
// archive, no unfinished work is left behind, and a user's own folder that looks like Avimor's
// staging folder is untouched. AVIMOR_RACE_INSTANTS sets how many instants each case tries.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "core/parking/folder_tree.h"
#include "tests/support/big_aircraft.h"
#include "tests/support/cli_process.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace avimor {
namespace {

using test::kBigTitle;

constexpr int kDefaultInstants = 8;

// Where the aircraft is when the first command starts, and where it may be after both ended.
enum class Side { kInstalled, kMothballed, kEither };

struct RaceCase {
  const char* name;
  Side start;
  std::vector<std::string> first;
  std::vector<std::string> second;
  Side end;
  // The first command must succeed: the second one only reads, or may only refuse.
  bool firstSucceeds;
  friend void PrintTo(const RaceCase& row, std::ostream* out) { *out << row.name; }
};

// Many small files, as real aircraft have, so that the unpacking and the deletion take a while.
test::BigAircraftShape RaceShape() {
  return {.folders = 4, .filesPerFolder = 40, .firstFileSize = 3000, .sizeStep = 97};
}

// Copies keeping times and attributes, as a user's backup would.
void CopyKeepingEverything(const fs::path& from, const fs::path& to) {
  const test::RunResult copied = test::RunProgram({"cp", "-a", from.string(), to.string()});
  ASSERT_EQ(copied.status, 0) << copied.err;
}

class TwoAvimorsTest : public test::BigAircraftTest, public testing::WithParamInterface<RaceCase> {
 protected:
  TwoAvimorsTest() : BigAircraftTest(RaceShape()) {
    // Each run starts from a copy of the folder or of its archive, which is quicker than a command.
    fs::create_directories(Pristine());
    CopyKeepingEverything(Aircraft() / "Big", Pristine() / "Big");
    EXPECT_EQ(Cli({"mothball", kBigTitle}).status, 0);
    CopyKeepingEverything(Archive(), Pristine() / "Big.zip");
    fs::remove(Archive());
    CopyKeepingEverything(Pristine() / "Big", Aircraft() / "Big");

    test::WriteFile(UsersFolder() / "aircraft.cfg", "[fltsim.0]\r\ntitle=Mine\r\n");
    test::WriteFile(UsersFolder() / "notes.txt", "my own folder, whatever its name");
    users_ = test::Snapshot(UsersFolder());
  }
  fs::path UsersFolder() const { return Aircraft() / ".avimor-rollout-Mine"; }
  fs::path Pristine() const { return dir_ / "pristine"; }

  static int Instants() {
    const char* set = std::getenv("AVIMOR_RACE_INSTANTS");
    const int instants = set != nullptr ? std::atoi(set) : kDefaultInstants;
    return instants > 1 ? instants : kDefaultInstants;
  }

  // The aircraft on one side only.
  void Reset(Side side) {
    std::error_code error;
    if (side == Side::kInstalled) {
      fs::remove(Archive(), error);
      if (!FolderIsWhole()) {
        RemoveOwnTree(Aircraft() / "Big");
        CopyKeepingEverything(Pristine() / "Big", Aircraft() / "Big");
      }
    } else {
      RemoveOwnTree(Aircraft() / "Big");
      if (!ArchiveIsComplete()) {
        fs::remove(Archive(), error);
        CopyKeepingEverything(Pristine() / "Big.zip", Archive());
      }
    }
    ASSERT_TRUE(side == Side::kInstalled ? FolderIsWhole() && !fs::exists(Archive())
                                         : ArchiveIsComplete() && !fs::exists(Aircraft() / "Big"));
  }

  // Runs the first command alone and gives how long it takes.
  Clock::duration FullRun() {
    Reset(GetParam().start);
    const Clock::time_point start = Clock::now();
    const test::RunResult alone = Cli(GetParam().first);
    EXPECT_EQ(alone.status, 0) << alone.err;
    return Clock::now() - start;
  }

  // Starts the second command `delay` after the first and waits for both.
  std::pair<test::RunResult, test::RunResult> Race(Clock::duration delay) {
    test::CliProcess first(Place(), GetParam().first);
    std::this_thread::sleep_for(delay);
    test::CliProcess second(Place(), GetParam().second);
    test::RunResult firstResult = first.Wait();
    return {firstResult, second.Wait()};
  }

  // Nothing Avimor leaves while it works may remain once both processes have ended.
  void ExpectNoUnfinishedWork(const std::string& when) {
    for (const auto& entry : fs::recursive_directory_iterator(Aircraft())) {
      const std::string name = entry.path().filename().string();
      if (!entry.path().string().starts_with(UsersFolder().string())) {
        EXPECT_FALSE(name.starts_with(".avimor-")) << when << ": " << entry.path();
      }
    }
    for (const auto& entry : fs::directory_iterator(Archives())) {
      EXPECT_EQ(entry.path(), Archive()) << when << ": left in the archive folder";
    }
  }

  test::TreeSnapshot users_;
};

TEST_P(TwoAvimorsTest, EveryAircraftStaysWholeAtEveryInstant) {
  const Clock::duration full = FullRun();
  const int instants = Instants();
  std::size_t lost = 0;
  int secondSucceeded = 0;
  for (int k = 0; k < instants; ++k) {
    Reset(GetParam().start);
    const Clock::duration delay = full * k / (instants - 1);
    const std::string when =
        std::string(GetParam().name) + ", second started after " +
        std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) + " us";
    const auto [first, second] = Race(delay);
    if (GetParam().firstSucceeds) {
      EXPECT_EQ(first.status, 0) << when << ": " << first.err;
      EXPECT_EQ(first.err, "") << when;
    }
    // A refusal is a message and status 1; never a crash.
    EXPECT_TRUE(first.status == 0 || first.status == 1) << when << ": " << first.status;
    EXPECT_TRUE(second.status == 0 || second.status == 1)
        << when << ": " << second.status << " " << second.err;
    EXPECT_TRUE(first.status == 0 || second.status == 0) << when << ": " << first.err << second.err;
    secondSucceeded += second.status == 0 ? 1 : 0;

    const std::size_t lostNow = FilesLost();
    lost += lostNow;
    EXPECT_EQ(lostNow, 0u) << when;
    const bool folder = fs::exists(Aircraft() / "Big");
    const bool archive = fs::exists(Archive());
    EXPECT_TRUE(!folder || FolderIsWhole()) << when << ": a half-deleted or half-installed folder";
    EXPECT_TRUE(!archive || ArchiveIsComplete()) << when;
    EXPECT_NE(folder, archive) << when << ": the aircraft should be on exactly one side";
    if (GetParam().end != Side::kEither) {
      EXPECT_EQ(folder, GetParam().end == Side::kInstalled) << when;
    }
    ExpectNoUnfinishedWork(when);
    EXPECT_EQ(test::Snapshot(UsersFolder()), users_) << when << ": the user's own folder changed";
  }
  RecordProperty("instants", instants);
  RecordProperty("files_lost", static_cast<int>(lost));
  std::cout << "two Avimors, " << GetParam().name << ": " << instants << " runs at " << instants
            << " instants over " << std::chrono::duration_cast<std::chrono::milliseconds>(full).count()
            << " ms, second command succeeded in " << secondSucceeded << ", files lost: " << lost << "\n";
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoAvimorsTest,
                         testing::Values(RaceCase{"StartDuringRollOut",
                                                  Side::kMothballed,
                                                  {"rollout", kBigTitle},
                                                  {"available"},
                                                  Side::kInstalled,
                                                  true},
                                         RaceCase{"StartDuringMothball",
                                                  Side::kInstalled,
                                                  {"mothball", kBigTitle},
                                                  {"available"},
                                                  Side::kMothballed,
                                                  true},
                                         RaceCase{"RollOutAgainstRollOut",
                                                  Side::kMothballed,
                                                  {"rollout", kBigTitle},
                                                  {"rollout", kBigTitle},
                                                  Side::kInstalled,
                                                  false},
                                         RaceCase{"MothballAgainstRollOut",
                                                  Side::kInstalled,
                                                  {"mothball", kBigTitle},
                                                  {"rollout", kBigTitle},
                                                  Side::kEither,
                                                  true}),
                         [](const testing::TestParamInfo<RaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
