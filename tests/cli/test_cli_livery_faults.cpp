// The livery commands through their faults: avimor-cli killed at random instants of Add Livery
// and Remove Livery, another Avimor holding the aircraft folder, and a read-only aircraft.cfg.
// aircraft.cfg is always the old file or the new one, whole, and a texture folder the sections
// name is never half there.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/parking/folder_claim.h"
#include "platform/files/files.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/cli_process.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/livery_fixtures.h"
#include "tests/support/small_disk.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

enum class Command { kAdd, kRemove };

struct KillCase {
  std::string name;
  Command command;
  friend void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }
};

class LiveryFaultTest : public test::Fs2002CliTest {
 protected:
  LiveryFaultTest() : red_(test::MakeRedRepaint(dir_ / "downloads")) { Reset(); }

  fs::path Cub() const { return Aircraft() / "Cub"; }
  std::string Cfg() const { return test::ReadFile(Cub() / "aircraft.cfg"); }
  void Reset() {
    test::MakeLiveryCub(Cub(), test::CubCfg("\r\n"));
    fs::remove_all(Archives() / "Liveries");
  }
  std::vector<std::string> Arguments(Command command) const {
    return command == Command::kAdd ? std::vector<std::string>{"add-livery", "Piper Cub", red_.string()}
                                    : std::vector<std::string>{"remove-livery", "Piper Cub Yellow"};
  }

  // The command line that runs `command` after `before` (avimor-cli, or a shell that starts it).
  std::vector<std::string> Run(std::vector<std::string> before, Command command) const {
    const std::vector<std::string> arguments = Arguments(command);
    before.insert(before.end(), arguments.begin(), arguments.end());
    return before;
  }

  fs::path red_;
};

class LiveryKillTest : public LiveryFaultTest, public testing::WithParamInterface<KillCase> {};

// What a finished run leaves, measured once: the kill is then checked against both ends.
TEST_P(LiveryKillTest, AircraftCfgIsOldOrNewAndNoTextureFolderIsHalfThere) {
  const KillCase& c = GetParam();
  const std::string old = Cfg();
  const std::map<std::string, std::string> yellow = test::TreeBelow(Cub() / "texture.Yellow");
  const auto began = std::chrono::steady_clock::now();
  ASSERT_EQ(Cli(Arguments(c.command)).status, 0);
  const auto took =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
  const std::string updated = Cfg();
  const std::map<std::string, std::string> red = test::TreeBelow(Cub() / "texture.Red");
  ASSERT_NE(updated, old);

  // The seed makes a failure repeatable; the instants cover a whole run and a little more.
  std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(c.name)));
  std::uniform_int_distribution<int> microseconds(0, static_cast<int>(took * 3 / 2));
  int oldSeen = 0;
  int newSeen = 0;
  for (int round = 0; round < 100; ++round) {
    Reset();
    const int delay = microseconds(random);
    {
      test::CliProcess run(Place(), Arguments(c.command));
      ::usleep(static_cast<useconds_t>(delay));
      run.Kill();
      run.Wait();
    }
    const std::string where = c.name + " killed after " + std::to_string(delay) + " us";
    const std::string now = Cfg();
    ASSERT_TRUE(now == old || now == updated) << where << ":\n" << now;
    ++(now == old ? oldSeen : newSeen);
    // The next start cleans up what the run left, and the liveries it lists are whole.
    const test::RunResult listed = Cli({"liveries", "Piper Cub"});
    ASSERT_EQ(listed.status, 0) << where << ": " << listed.err;
    for (const std::string& left : test::FilesBelow(Aircraft())) {
      EXPECT_EQ(left.find(".avimor-rollout-"), std::string::npos) << where << ": " << left;
    }
    if (c.command == Command::kAdd) {
      const bool added = now == updated;
      // A texture folder is renamed in whole, before the section that names it.
      if (added || fs::exists(Cub() / "texture.Red")) {
        EXPECT_EQ(test::TreeBelow(Cub() / "texture.Red"), red) << where;
      }
      EXPECT_EQ(listed.out.find("texture.Red\tpresent") != std::string::npos, added) << where;
    } else if (now == old) {
      EXPECT_EQ(test::TreeBelow(Cub() / "texture.Yellow"), yellow) << where;
    } else {
      // Parked: the archive was complete before the section went.
      ASSERT_TRUE(fs::is_regular_file(Archives() / "Liveries" / "Cub - Yellow.zip")) << where;
      EXPECT_EQ(listed.out.find("Yellow"), std::string::npos) << where;
      // Its texture folder leaves in one rename: it is there whole or not at all.
      if (fs::exists(Cub() / "texture.Yellow")) {
        EXPECT_EQ(test::TreeBelow(Cub() / "texture.Yellow"), yellow) << where;
      }
    }
    if (HasFailure()) {
      return;
    }
  }
  // Kills before the change and after it, so that the instants between were among them too.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LiveryKillTest,
                         testing::Values(KillCase{"AddLivery", Command::kAdd},
                                         KillCase{"RemoveLivery", Command::kRemove}),
                         [](const testing::TestParamInfo<KillCase>& info) { return info.param.name; });

class LiveryRefusalTest : public LiveryFaultTest, public testing::WithParamInterface<KillCase> {};

TEST_P(LiveryRefusalTest, AnotherAvimorHoldingTheAircraftFolderRefusesAndChangesNothing) {
  const std::map<std::string, std::string> before = test::TreeBelow(Cub());
  {
    const FolderClaim other(Aircraft(), "CUB", "mothballing CUB");
    ASSERT_TRUE(other.Held());
    const test::RunResult run = Cli(Arguments(GetParam().command));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("Another Avimor is mothballing CUB and holds the aircraft folder Cub until it is done."),
        std::string::npos)
        << run.err;
    EXPECT_EQ(test::TreeBelow(Cub()), before);
    EXPECT_FALSE(fs::exists(Archives() / "Liveries" / "Cub - Yellow.zip"));
  }
  EXPECT_EQ(Cli(Arguments(GetParam().command)).status, 0);
}

TEST_P(LiveryRefusalTest, AReadOnlyAircraftCfgIsRefusedWithNothingChanged) {
  ASSERT_TRUE(platform::SetDosAttributes(Cub() / "aircraft.cfg", platform::kAttrReadOnly));
  const std::map<std::string, std::string> before = test::TreeBelow(Cub());
  const test::RunResult run = Cli(Arguments(GetParam().command));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("aircraft.cfg is read-only."), std::string::npos) << run.err;
  EXPECT_EQ(test::TreeBelow(Cub()), before);
  EXPECT_FALSE(fs::exists(Archives() / "Liveries" / "Cub - Yellow.zip"));
}

// A full disk, as a quota or RLIMIT_FSIZE stops the writes (ulimit -f): an aircraft.cfg larger
// than the limit cannot be written again, so the change is refused and nothing of it stays.
TEST_P(LiveryRefusalTest, AFullDiskLeavesEverythingAsItWas) {
  std::string cfg = test::CubCfg("\r\n");
  for (int line = 0; line < 4000; ++line) {
    cfg += "// tuned for the spring 2003 fly-in, see the notes of the flight model\r\n";
  }
  test::MakeLiveryCub(Cub(), cfg);
  const std::map<std::string, std::string> before = test::TreeBelow(Cub());
  fs::create_directories(Place().work);
  const test::RunResult run = test::RunProgram(
      Run({"sh", "-c", "ulimit -f 100 && exec \"$0\" \"$@\"", AVIMOR_CLI}, GetParam().command),
      Place().Environment(), Place().work);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("Avimor: Unable to write ")) << run.err;
  EXPECT_EQ(test::TreeBelow(Cub()), before);
  EXPECT_FALSE(fs::exists(Archives() / "Liveries" / "Cub - Yellow.zip"));
}

// A repaint larger than the free space (the statvfs shim) is refused before anything is written,
// and added once there is room.
TEST_F(LiveryFaultTest, ARepaintLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsWritten) {
  const std::map<std::string, std::string> before = test::TreeBelow(Cub());
  fs::create_directories(Place().work);
  const test::RunResult refused =
      test::RunProgram(Run({AVIMOR_CLI}, Command::kAdd),
                       test::SmallDiskEnvironment(Place(), Aircraft(), 1000000), Place().work);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("cub_red.zip"), std::string::npos) << refused.err;
  EXPECT_EQ(test::TreeBelow(Cub()), before);
  EXPECT_EQ(Cli(Arguments(Command::kAdd)).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LiveryRefusalTest,
                         testing::Values(KillCase{"AddLivery", Command::kAdd},
                                         KillCase{"RemoveLivery", Command::kRemove}),
                         [](const testing::TestParamInfo<KillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
