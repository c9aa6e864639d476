// Kills Mothball and Roll Out of a large aircraft at many instants and checks, after the next start
// has cleaned up, that the aircraft is installed whole, or complete in its archive, or both.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "platform/files/files.h"
#include "tests/support/big_aircraft.h"
#include "tests/support/cli_process.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace avimor {
namespace {

using test::kBigTitle;

class MothballCrashTest : public test::BigAircraftTest {
 protected:
  // Starts the cli and kills it after `delay`; gives how long it ran when it ended by itself first.
  Clock::duration RunAndKill(const std::vector<std::string>& arguments, Clock::duration delay) {
    const Clock::time_point start = Clock::now();
    test::CliProcess cli(Place(), arguments);
    while (Clock::now() - start < delay) {
      if (!cli.Running()) {
        return Clock::now() - start;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    cli.Kill();
    return Clock::now() - start;
  }

  // After the next start: each side is whole or absent, at least one is whole, and nothing
  // provisional is left behind. Gives which sides hold the aircraft: 1 the folder, 2 the archive.
  int ExpectNothingLost(const std::string& when) {
    const auto started = Cli({"available"});
    const bool folderExists = fs::exists(Aircraft() / "Big");
    const bool folderWhole = FolderIsWhole();
    const bool archiveComplete = ArchiveIsComplete();
    EXPECT_TRUE(folderWhole || archiveComplete) << when;
    EXPECT_TRUE(!folderExists || folderWhole) << when << ": a half-deleted or half-installed folder";
    EXPECT_TRUE(!fs::exists(Archive()) || archiveComplete) << when;
    EXPECT_EQ(test::FilesBelow(Archives()).size(), fs::exists(Archive()) ? 1u : 0u) << when;
    std::size_t installed = 0;
    for (const auto& entry : fs::directory_iterator(Aircraft())) {
      installed += entry.path().filename() == "Big" ? 0 : 1;
    }
    EXPECT_EQ(installed, 0u) << when << ": a staging folder was left";
    EXPECT_EQ(started.err, "") << when;
    return (folderWhole ? 1 : 0) | (archiveComplete ? 2 : 0);
  }

  // The first round kills at once and the last lets the command finish, so both ends are always
  // seen; the rounds between kill at random instants of a full run.
  static Clock::duration KillDelay(int round, Clock::duration fullRun, std::mt19937& random) {
    if (round == 0) {
      return Clock::duration::zero();
    }
    if (round == kRounds - 1) {
      return std::chrono::minutes(5);
    }
    return std::chrono::duration_cast<Clock::duration>(
        fullRun * std::uniform_real_distribution<double>(0.0, 1.0)(random));
  }

  static constexpr int kRounds = 14;
};

TEST_F(MothballCrashTest, KillsAtRandomInstantsLoseNothing) {
  // How long each command takes when it runs to its end.
  const Clock::duration mothball = RunAndKill({"mothball", kBigTitle}, std::chrono::minutes(5));
  ASSERT_TRUE(ArchiveIsComplete());
  ASSERT_FALSE(fs::exists(Aircraft() / "Big"));
  const Clock::duration rollout = RunAndKill({"rollout", kBigTitle}, std::chrono::minutes(5));
  ASSERT_TRUE(FolderIsWhole());
  ASSERT_FALSE(fs::exists(Archive()));

  std::mt19937 random(20261222);
  std::set<int> mothballOutcomes;
  std::set<int> rolloutOutcomes;
  for (int round = 0; round < kRounds; ++round) {
    ResetToInstalled();
    const auto delay = KillDelay(round, mothball, random);
    RunAndKill({"mothball", kBigTitle}, delay);
    mothballOutcomes.insert(
        ExpectNothingLost("Mothball killed after " + std::to_string(delay.count() / 1000) + " us"));
  }
  for (int round = 0; round < kRounds; ++round) {
    ResetToMothballed();
    const auto delay = KillDelay(round, rollout, random);
    RunAndKill({"rollout", kBigTitle}, delay);
    rolloutOutcomes.insert(
        ExpectNothingLost("Roll Out killed after " + std::to_string(delay.count() / 1000) + " us"));
  }
  // The kills landed both before and after each command's point of no return.
  EXPECT_TRUE(mothballOutcomes.count(1) && mothballOutcomes.count(2))
      << testing::PrintToString(mothballOutcomes);
  EXPECT_TRUE(rolloutOutcomes.count(1) && rolloutOutcomes.count(2))
      << testing::PrintToString(rolloutOutcomes);
}

}  // namespace
}  // namespace avimor
