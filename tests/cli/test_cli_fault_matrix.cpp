// The commands that write (Mothball, Roll Out, ASSIGN and Restore Previous) under every fault a
// user's machine can throw at them: a full disk, a read-only file, a folder where a file should be,
// a damaged or hostile archive, and a kill at any instant. Each case runs avimor-cli as a user
// would and checks that no aircraft and no panel was lost, and that a refusal says clearly what
// went wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/lists/sorted_list.h"
#include "core/parking/folder_claim.h"
#include "core/parking/work_owner.h"
#include "core/preferences/preferences_command.h"
#include "core/settings/settings_store.h"
#include "platform/files/files.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/mothball_fixture.h"
#include "tests/support/sim_fixtures.h"
#include "tests/support/small_disk.h"
#include "tests/support/store_file.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

enum class Operation { Mothball, RollOut, Assign, Restore };

// The folder of one aircraft and the title avimor-cli knows it by.
struct FleetAircraft {
  std::string folder;
  std::string title;
};
const FleetAircraft kCessna{"c172", "Cessna 172"};
const FleetAircraft kCub{"Cub", "Piper Cub"};
const FleetAircraft kBeaver{"Beaver", "DHC-2 Beaver"};
const std::string kOwnPanel = "// Cub's own panel\r\n[Window Titles]\r\nWindow00=Cub Main\r\n";

// Bytes that do not compress, so that an archive is as large as what it holds.
std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random() & 0xff);
  }
  return bytes;
}

// FS2002 with the Cessna (its own panel, a large model) and the Cub (its own panel) installed and
// the Beaver (a large model too) mothballed by avimor-cli itself.
class FaultMatrixTest : public test::Fs2002CliTest {
 public:
  FaultMatrixTest() {
    // Each aircraft uses the panel of its own panel folder.
    for (const FleetAircraft& aircraft : {kCessna, kCub, kBeaver}) {
      test::WriteFile(
          Aircraft() / aircraft.folder / "aircraft.cfg",
          "[fltsim.0]\r\ntitle=" + aircraft.title + "\r\npanel=\r\n\r\n[General]\r\natc_type=TEST\r\n");
    }
    test::WriteFile(Aircraft() / kCessna.folder / "panel" / "panel.cfg",
                    "[Window Titles]\r\nWindow00=Cessna Main\r\n");
    test::WriteFile(Aircraft() / kCessna.folder / "model" / "c172.mdl", Noise(300000, 1));
    test::WriteFile(Aircraft() / kCub.folder / "panel" / "panel.cfg", kOwnPanel);
    test::WriteFile(Aircraft() / kBeaver.folder / "model" / "beaver.mdl", Noise(200000, 2));
    fs::create_directories(Archives());
    whole_[kBeaver.folder] = test::Snapshot(Aircraft() / kBeaver.folder);
    const test::RunResult parked = Cli({"mothball", kBeaver.title});
    EXPECT_EQ(parked.status, 0) << parked.err;
    RememberInstalled();
  }

  // What each installed aircraft is now, as ExpectNothingLost is to find it again.
  void RememberInstalled() {
    for (const FleetAircraft& aircraft : {kCessna, kCub, kBeaver}) {
      if (fs::is_directory(Aircraft() / aircraft.folder)) {
        whole_[aircraft.folder] = test::Snapshot(Aircraft() / aircraft.folder);
      }
    }
  }

  fs::path CubPanel() const { return Aircraft() / kCub.folder / "panel"; }

 protected:
  // avimor-cli started by a shell script: "$@" in it is avimor-cli with `arguments`.
  test::RunResult Scripted(const std::vector<std::string>& before, const std::string& script,
                           const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = before;
    argv.insert(argv.end(), {"/bin/sh", "-c", script, AVIMOR_CLI});
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    fs::create_directories(Place().work);
    return test::RunProgram(argv, Place().Environment(), Place().work);
  }

  // Both folders as they are now, every file's bytes, time and read-only attribute.
  struct Machine {
    test::TreeSnapshot aircraft;
    test::TreeSnapshot archives;
    bool operator==(const Machine&) const = default;
  };
  Machine Now() const { return {test::Snapshot(Aircraft()), test::Snapshot(Archives())}; }

  // Nothing lost, after the next start has finished or undone any interrupted work: each of
  // `aircraft` is installed exactly as it was, or mothballed such that Roll Out gives it back
  // exactly; the Cub's own panel is its panel.cfg or its backup panel.bak.
  void ExpectNothingLost(const std::string& context,
                         const std::vector<FleetAircraft>& aircraft = {kCessna, kCub, kBeaver}) {
    const test::RunResult start = Cli({"available"});
    EXPECT_EQ(start.status, 0) << context << ": " << start.err;
    EXPECT_TRUE(test::ReadFile(CubPanel() / "panel.cfg") == kOwnPanel ||
                test::ReadFile(CubPanel() / "panel.bak") == kOwnPanel)
        << context << ": the Cub's own panel is lost";
    for (const FleetAircraft& one : aircraft) {
      const fs::path folder = Aircraft() / one.folder;
      if (!fs::exists(folder)) {
        const test::RunResult back = Cli({"rollout", one.title});
        ASSERT_EQ(back.status, 0) << context << ": " << one.title
                                  << " is neither installed nor rolled out: " << back.err;
      }
      test::TreeSnapshot now = test::Snapshot(folder);
      test::TreeSnapshot was = whole_[one.folder];
      // ASSIGN and Restore Previous change the own panel folder, as they should.
      std::erase_if(now, [](const auto& item) { return item.first.starts_with("panel"); });
      std::erase_if(was, [](const auto& item) { return item.first.starts_with("panel"); });
      EXPECT_EQ(now, was) << context << ": " << one.title << " is not whole";
    }
  }

  std::map<std::string, test::TreeSnapshot> whole_;
};

std::vector<std::string> Arguments(Operation operation);

// Restore Previous needs a backup to restore: ASSIGN first, as the user would have.
void Prepare(const FaultMatrixTest& t, Operation operation) {
  if (operation == Operation::Restore) {
    const test::RunResult assigned = t.Cli(Arguments(Operation::Assign));
    ASSERT_EQ(assigned.status, 0) << assigned.err;
  }
}

std::vector<std::string> Arguments(Operation operation) {
  switch (operation) {
    case Operation::Mothball:
      return {"mothball", kCessna.title};
    case Operation::RollOut:
      return {"rollout", kBeaver.title};
    case Operation::Assign:
      return {"assign", kCub.title, "c172\\panel\\"};
    case Operation::Restore:
      return {"restore", kCub.title};
  }
  return {};
}

// One fault of the matrix: what is done to the machine before the command, and how the command
// is started.
struct FaultCase {
  std::string name;
  Operation operation;
  // Breaks the machine; given the fixture.
  std::function<void(FaultMatrixTest&)> arrange;
  // What the refusal says, on standard error after "Avimor: "; empty when the command does its
  // work in spite of the fault.
  std::string message;
  // Takes the fault away again, as the user would after reading the message; the command must
  // then do its work. None for a damaged archive, which only its maker can mend: it is kept.
  std::function<void(FaultMatrixTest&)> mend;
  // False when the refusal comes after a step that stays done (an archive written).
  bool changesNothing = true;
  // The aircraft that come through whole; the damaged archive's is lost by the damage itself.
  std::vector<FleetAircraft> whole = {kCessna, kCub, kBeaver};
  friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class FaultMatrixCaseTest : public FaultMatrixTest, public testing::WithParamInterface<FaultCase> {};

// The command refuses with its message and changes nothing, or does its work; nothing is lost.
TEST_P(FaultMatrixCaseTest, RefusesClearlyOrWorksAndLosesNothing) {
  const FaultCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(*this, c.operation));
  c.arrange(*this);
  RememberInstalled();
  const Machine before = Now();
  const test::RunResult run = Cli(Arguments(c.operation));
  if (c.message.empty()) {
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectNothingLost(c.name);
    return;
  }
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(run.err.starts_with("Avimor: ")) << run.err;
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  if (c.changesNothing) {
    EXPECT_EQ(Now(), before);
  }
  if (!c.mend) {
    ExpectNothingLost(c.name, c.whole);
    return;
  }
  c.mend(*this);
  const test::RunResult again = Cli(Arguments(c.operation));
  EXPECT_EQ(again.status, 0) << c.name << " once mended: " << again.err;
  ExpectNothingLost(c.name);
}

void MakeReadOnly(const fs::path& file) {
  ASSERT_TRUE(platform::SetDosAttributes(file, platform::kAttrReadOnly)) << file;
}
void MakeWritable(const fs::path& file) {
  ASSERT_TRUE(platform::SetDosAttributes(file, platform::kAttrArchive)) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultMatrixCaseTest,
    testing::Values(
        FaultCase{"MothballOverAFolderNamedLikeItsArchive", Operation::Mothball,
                  [](FaultMatrixTest& t) { fs::create_directories(t.Archives() / "c172.zip"); }, "c172.zip",
                  [](FaultMatrixTest& t) { fs::remove(t.Archives() / "c172.zip"); }},
        // The folder could not be deleted whole: Mothball refuses before it writes anything,
        // naming the file, and keeps the folder whole with no archive.
        FaultCase{"MothballOfAFolderWithAReadOnlyFile", Operation::Mothball,
                  [](FaultMatrixTest& t) { MakeReadOnly(t.Aircraft() / "c172" / "model" / "c172.mdl"); },
                  "c172\\model\\c172.mdl is read-only",
                  // The aircraft is then whole without the attribute the user has cleared.
                  [](FaultMatrixTest& t) {
                    MakeWritable(t.Aircraft() / "c172" / "model" / "c172.mdl");
                    t.RememberInstalled();
                  }},
        FaultCase{"RollOutOfAReadOnlyArchive", Operation::RollOut,
                  [](FaultMatrixTest& t) { MakeReadOnly(t.Archives() / "Beaver.zip"); }, "it is read-only.",
                  [](FaultMatrixTest& t) { MakeWritable(t.Archives() / "Beaver.zip"); }},
        FaultCase{"RollOutOverAFileNamedLikeItsFolder", Operation::RollOut,
                  [](FaultMatrixTest& t) { test::WriteFile(t.Aircraft() / "Beaver", "not a folder"); },
                  "The aircraft folder already holds",
                  [](FaultMatrixTest& t) { fs::remove(t.Aircraft() / "Beaver"); }},
        FaultCase{"RollOutOfADamagedArchive",
                  Operation::RollOut,
                  [](FaultMatrixTest& t) {
                    const fs::path archive = t.Archives() / "Beaver.zip";
                    std::string bytes = test::ReadFile(archive);
                    bytes.resize(bytes.size() / 2);
                    test::WriteFile(archive, bytes);
                  },
                  "Beaver.zip",
                  nullptr,
                  true,
                  {kCessna, kCub}},
        // As on Windows, a read-only file can be renamed: the own panel becomes the backup.
        FaultCase{"AssignOverAReadOnlyPanel",
                  Operation::Assign,
                  [](FaultMatrixTest& t) { MakeReadOnly(t.CubPanel() / "panel.cfg"); },
                  "",
                  nullptr,
                  true,
                  {kCessna, kCub}},
        FaultCase{"AssignWithAFolderWhereTheBackupGoes", Operation::Assign,
                  [](FaultMatrixTest& t) { fs::create_directories(t.CubPanel() / "panel.bak"); }, "panel",
                  [](FaultMatrixTest& t) { fs::remove(t.CubPanel() / "panel.bak"); }},
        FaultCase{"RestoreOverAReadOnlyPanel", Operation::Restore,
                  [](FaultMatrixTest& t) { MakeReadOnly(t.CubPanel() / "panel.cfg"); }, "panel.cfg",
                  [](FaultMatrixTest& t) { MakeWritable(t.CubPanel() / "panel.cfg"); }}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// A hostile archive, whose entries would climb out of the aircraft folder or land in another
// aircraft's: whatever Roll Out makes of it, no file outside the new aircraft's folder changes.
TEST_F(FaultMatrixTest, RollOutOfAHostileArchiveTouchesNothingOutsideItsFolder) {
  test::WriteCraftedZip(Archives() / "Evil.zip",
                        {test::CraftedEntry("Evil/aircraft.cfg", test::AircraftCfg({"Evil"})),
                         test::CraftedEntry("Evil/../../escaped.txt", "out"),
                         test::CraftedEntry("Evil/../Cub/aircraft.cfg", "overwritten"),
                         test::CraftedEntry("/tmp/avimor-escaped.txt", "out")});
  const test::TreeSnapshot machine = test::Snapshot(dir_ / "prefix");
  const test::RunResult run = Cli({"rollout", "Evil"});
  EXPECT_TRUE(run.status == 0 || run.err.find("Evil.zip") != std::string::npos) << run.err;
  test::TreeSnapshot now = test::Snapshot(dir_ / "prefix");
  test::TreeSnapshot was = machine;
  for (test::TreeSnapshot* tree : {&now, &was}) {
    std::erase_if(*tree, [](const auto& item) {
      return item.first.find("Aircraft/Evil") != std::string::npos || item.first.ends_with("Evil.zip");
    });
  }
  EXPECT_EQ(now, was);
  EXPECT_FALSE(fs::exists("/tmp/avimor-escaped.txt"));
  ExpectNothingLost("hostile archive");
}

// A full disk, as a file-size limit: the ignored SIGXFSZ turns every write past the limit into an
// error the command meets, as a full disk's ENOSPC.
struct FullDiskCase {
  std::string name;
  Operation operation;
  int limitBytes;
  // What the failure says after "Avimor: "; empty when the command writes nothing but renames.
  std::string message;
  friend void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }
};

class FaultMatrixFullDiskTest : public FaultMatrixTest, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(FaultMatrixFullDiskTest, FailsClearlyOrWorksAndLosesNothing) {
  const FullDiskCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(*this, c.operation));
  const Machine before = Now();
  const test::RunResult run =
      // Its messages go through a pipe, which no file-size limit cuts short.
      Scripted(
          {},
          "trap '' XFSZ; said=$(prlimit --fsize=" + std::to_string(c.limitBytes) +
              " -- \"$0\" \"$@\" 2>&1 >/dev/null); status=$?; printf '%s\\n' \"$said\" >&2; exit $status",
          Arguments(c.operation));
  if (c.message.empty()) {
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectNothingLost(c.name);
    return;
  }
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_TRUE(run.err.starts_with("Avimor: " + c.message)) << run.err;
  EXPECT_EQ(Now(), before) << run.err;
  ExpectNothingLost(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultMatrixFullDiskTest,
    testing::Values(FullDiskCase{"Mothball", Operation::Mothball, 100000, "Unable to write the archive"},
                    FullDiskCase{"RollOut", Operation::RollOut, 100000, "Unable to write"},
                    FullDiskCase{"Assign", Operation::Assign, 8,
                                 "Error opening C:\\Games\\FS2002\\Aircraft\\Cub\\panel\\panel.cfg"},
                    FullDiskCase{"Restore", Operation::Restore, 8, ""}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return info.param.name; });

// A disk that can no longer write, met after Roll Out has moved the aircraft in: its folder cannot
// be flushed, so nothing says the move will outlast a power cut, and the archive must stay.
TEST_F(FaultMatrixTest, RollOutWhoseFolderCannotBeFlushedKeepsTheArchive) {
  auto environment = Place().Environment();
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  environment.insert(environment.end(), {{"LD_PRELOAD", AVIMOR_FAILING_SYNC},
                                         {"AVIMOR_FAILING_SYNC", fs::canonical(Aircraft()).string()},
                                         // The preloaded library comes before the sanitizer's runtime.
                                         {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") +
                                                              ":verify_asan_link_order=0"}});
  fs::create_directories(Place().work);
  const test::RunResult run =
      test::RunProgram({AVIMOR_CLI, "rollout", kBeaver.title}, environment, Place().work);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(run.err.starts_with("Avimor: Beaver is in the aircraft folder")) << run.err;
  EXPECT_TRUE(fs::exists(Archives() / "Beaver.zip"));
  EXPECT_EQ(test::Snapshot(Aircraft() / kBeaver.folder), whole_[kBeaver.folder]);
}

// A full disk for real: the folder the command writes into is a small tmpfs, in a mount namespace
// of the test's own. Where the machine allows no such mount (not root, no namespaces) the case is
// skipped and says why.
TEST_F(FaultMatrixTest, MothballOntoAFullTmpfsFailsClearlyAndLosesNothing) {
  const test::TreeSnapshot aircraft = test::Snapshot(Aircraft());
  const std::string archives = Archives().string();
  // The archives are copied onto the tmpfs, which has 100 KB to spare, less than the archive needs;
  // after the command, what the tmpfs holds is listed, since it is gone when the namespace ends.
  const std::string script =
      "saved=$(mktemp -d) && cp -a \"$AVIMOR_ARCHIVES/.\" \"$saved\" && "
      "mount -t tmpfs -o size=$(( $(du -sk \"$saved\" | cut -f1) + 100 ))k tmpfs \"$AVIMOR_ARCHIVES\" || "
      "exit 99; "
      "cp -a \"$saved/.\" \"$AVIMOR_ARCHIVES\"; \"$0\" \"$@\"; status=$?; ls -A \"$AVIMOR_ARCHIVES\"; exit "
      "$status";
  const test::RunResult run =
      Scripted({"env", "AVIMOR_ARCHIVES=" + archives, "unshare", "--mount", "--propagation", "private"},
               script, Arguments(Operation::Mothball));
  if (run.status == 99 || run.err.find("unshare failed") != std::string::npos) {
    GTEST_SKIP() << "no small tmpfs on this machine: " << run.err;
  }
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(run.err.starts_with("Avimor: Unable to write the archive")) << run.err;
  EXPECT_EQ(test::Lines(run.out), std::vector<std::string>{"Beaver.zip"}) << "left on the full disk";
  EXPECT_EQ(test::Snapshot(Aircraft()), aircraft);
  ExpectNothingLost("tmpfs");
}

// Folders Mothball could not delete whatever their attributes say: an aircraft folder on a disk
// mounted read-only, or with another disk mounted on one of its folders. Mounted in a mount
// namespace of the test's own; where the machine allows no such mount (not root, no namespaces)
// the case is skipped and says why.
struct MountCase {
  std::string name;
  // Shell commands that mount, given the Cessna's folder in $AIRCRAFT and an empty $SAVED.
  std::string mount;
  // Part of the refusal, which comes after "Avimor: " and the name of what cannot be deleted.
  std::string message;
  friend void PrintTo(const MountCase& c, std::ostream* out) { *out << c.name; }
};

class FaultMatrixMountTest : public FaultMatrixTest, public testing::WithParamInterface<MountCase> {};

TEST_P(FaultMatrixMountTest, MothballRefusesBeforeWritingAndLosesNothing) {
  const MountCase& c = GetParam();
  const Machine before = Now();
  // The folder as the command sees it, listed before and after it inside the namespace.
  const std::string script = "( " + c.mount +
                             " ) || exit 99; find \"$AIRCRAFT\" | sort; echo --; \"$0\" \"$@\"; "
                             "status=$?; find \"$AIRCRAFT\" | sort; exit $status";
  const test::RunResult run =
      Scripted({"env", "AIRCRAFT=" + (Aircraft() / kCessna.folder).string(),
                "SAVED=" + (dir_ / "saved").string(), "unshare", "--mount", "--propagation", "private"},
               script, Arguments(Operation::Mothball));
  if (run.status == 99 || run.err.find("unshare failed") != std::string::npos) {
    GTEST_SKIP() << "no such mount on this machine: " << run.err;
  }
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(run.err.starts_with("Avimor: " + kCessna.folder + "\\")) << run.err;
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  const std::vector<std::string> lines = test::Lines(run.out);
  const auto separator = std::find(lines.begin(), lines.end(), "--");
  ASSERT_NE(separator, lines.end()) << run.out;
  EXPECT_EQ(std::vector<std::string>(separator + 1, lines.end()),
            std::vector<std::string>(lines.begin(), separator))
      << "the folder as mounted is not whole";
  EXPECT_EQ(Now(), before);
  ExpectNothingLost(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultMatrixMountTest,
    testing::Values(
        MountCase{"ReadOnlyDisk",
                  "mount --bind \"$AIRCRAFT\" \"$AIRCRAFT\" && mount -o remount,bind,ro \"$AIRCRAFT\"",
                  " cannot be deleted: the folder holding it does not allow it"},
        MountCase{"DiskMountedOnAFolder",
                  "mkdir -p \"$SAVED\" && cp -a \"$AIRCRAFT/model/.\" \"$SAVED\" && "
                  "mount -t tmpfs tmpfs \"$AIRCRAFT/model\" && cp -a \"$SAVED/.\" \"$AIRCRAFT/model\"",
                  "model has another disk mounted on it"}),
    [](const testing::TestParamInfo<MountCase>& info) { return info.param.name; });

// A kill at a random instant of the command: whatever was cut short, the next start puts it right.
struct KillCase {
  std::string name;
  Operation operation;
  friend void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }
};

class FaultMatrixKillTest : public FaultMatrixTest, public testing::WithParamInterface<KillCase> {};

TEST_P(FaultMatrixKillTest, TheNextStartLosesNothing) {
  const KillCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(*this, c.operation));
  // The instants are spread over the command's whole run; the seed makes a failure repeatable.
  std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(c.name)));
  std::uniform_int_distribution<int> microseconds(0, 40000);
  for (int round = 0; round < 6; ++round) {
    // Each round starts where the command has its work to do.
    if (c.operation == Operation::RollOut && fs::exists(Aircraft() / kBeaver.folder)) {
      // A kill after the folder was in place leaves the archive beside the folder, which the last
      // round found whole: the next round parks that folder again.
      fs::remove(Archives() / "Beaver.zip");
      const test::RunResult parked = Cli({"mothball", kBeaver.title});
      ASSERT_EQ(parked.status, 0) << parked.err;
    }
    if (c.operation == Operation::Restore && !fs::exists(CubPanel() / "panel.bak")) {
      ASSERT_EQ(Cli(Arguments(Operation::Assign)).status, 0);
    }
    const int delay = microseconds(random);
    const std::string after =
        "0." + std::string(6 - std::to_string(delay).size(), '0') + std::to_string(delay);
    const test::RunResult run =
        Scripted({}, "\"$0\" \"$@\" & p=$!; sleep " + after + "; kill -9 $p 2>/dev/null; wait $p; exit 0",
                 Arguments(c.operation));
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectNothingLost(c.name + " killed after " + after + "s");
    if (HasFailure()) {
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrixKillTest,
                         testing::Values(KillCase{"Mothball", Operation::Mothball},
                                         KillCase{"RollOut", Operation::RollOut},
                                         KillCase{"Assign", Operation::Assign},
                                         KillCase{"Restore", Operation::Restore}),
                         [](const testing::TestParamInfo<KillCase>& info) { return info.param.name; });

// Another Avimor at work on the same archive or aircraft folder: this test process holds the
// archive's or the folder's owner file as that Avimor would. The command refuses, naming what the
// other one does, and changes nothing; once the other one is done, it works.
enum class Held { Archive, Folder };

struct BusyCase {
  std::string name;
  Operation operation;
  Held held;
  std::string owned;  // the archive or the aircraft folder the other Avimor works on
  std::string work;   // what it writes it is doing
  std::string message;
  friend void PrintTo(const BusyCase& c, std::ostream* out) { *out << c.name; }
};

class FaultMatrixBusyTest : public FaultMatrixTest, public testing::WithParamInterface<BusyCase> {};

TEST_P(FaultMatrixBusyTest, RefusesNamingTheOtherWorkAndWorksAfterIt) {
  const BusyCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(*this, c.operation));
  {
    std::optional<WorkOwner> archive;
    std::optional<FolderClaim> folder;
    if (c.held == Held::Archive) {
      ASSERT_TRUE(archive.emplace(Archives() / c.owned, c.work).Owned());
    } else {
      ASSERT_TRUE(folder.emplace(Aircraft(), c.owned, c.work).Held());
    }
    const Machine before = Now();
    const test::RunResult run = Cli(Arguments(c.operation));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Avimor: " + c.message + "\n");
    EXPECT_EQ(Now(), before);
  }
  const test::RunResult again = Cli(Arguments(c.operation));
  EXPECT_EQ(again.status, 0) << again.err;
  ExpectNothingLost(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultMatrixBusyTest,
    testing::Values(
        BusyCase{"Mothball", Operation::Mothball, Held::Archive, "c172.zip", "rolling out c172.zip",
                 "Another Avimor is rolling out c172.zip. Mothball has changed nothing."},
        BusyCase{"MothballOfAFolderBeingChanged", Operation::Mothball, Held::Folder, "C172",
                 "assigning Cub\\panel\\ to C172",
                 "Another Avimor is assigning Cub\\panel\\ to C172 and holds the aircraft folder c172 "
                 "until it is done. Mothball has changed nothing."},
        BusyCase{"RollOut", Operation::RollOut, Held::Archive, "Beaver.zip", "mothballing Beaver",
                 "Another Avimor is mothballing Beaver. Roll Out has changed nothing."},
        BusyCase{"RollOutIntoAFolderBeingInstalled", Operation::RollOut, Held::Folder, "BEAVER",
                 "installing Beaver.7z",
                 "Another Avimor is installing Beaver.7z and holds the aircraft folder Beaver until "
                 "it is done. Roll Out has changed nothing."},
        BusyCase{"Assign", Operation::Assign, Held::Folder, "Cub", "mothballing Cub",
                 "Another Avimor is mothballing Cub and holds the aircraft folder Cub until it is "
                 "done. ASSIGN has changed nothing."},
        BusyCase{"Restore", Operation::Restore, Held::Folder, "cub", "assigning c172\\panel\\ to cub",
                 "Another Avimor is assigning c172\\panel\\ to cub and holds the aircraft folder Cub "
                 "until it is done. Restore Previous has changed nothing."}),
    [](const testing::TestParamInfo<BusyCase>& info) { return info.param.name; });

// Preferences, OK with every page changed: the General page's four values, the application list
// and FS2002's archive folder, written to the per-user store value by value. Whatever happens,
// each value is its old or its new one and no old value is lost.
class PreferencesFaultTest : public test::CatalogueWorkspace, public testing::Test {
 protected:
  PreferencesFaultTest() : userFile_(dir / "config" / "user.reg") {
    settings.m_Installed[Index(SimId::FS2002)] = true;
    settings.m_CurrentSim = SimId::FS2002;
    settings.Sim(SimId::FS2002).m_ArchiveFolder = "C:\\Archives\\";
    settings.m_Editor = "C:\\Windows\\Notepad.exe";
    settings.m_AcftPic = "aircraft";
    settings.m_PanelPic = "panel";
    fs::create_directories(ArchiveHost());
    old_ = WriteOldPreferences();
    new_ = ChildOk(0).prefs;
    // The store as a user has it before OK: the old preferences.
    test::WriteFile(userFile_, oldBytes_);
  }

  struct Outcome {
    int status = -1;           // the child's exit: 0 returned from OK, or the signal that ended it
    test::StoredValues prefs;  // what the store holds afterwards
  };

  // Writes the old preferences once (a first OK with only the editor changed) and keeps the file.
  test::StoredValues WriteOldPreferences() {
    platform::UserRegistry user(userFile_);
    SettingsRegistry registry(user);
    SortedList mothballed;
    PreferencesPages pages;
    CopyInPreferences(settings, pages);
    pages.general.m_EditorChanged = true;
    ApplyPreferences(pages, workspace, registry, mothballed);
    oldBytes_ = test::ReadFile(userFile_);
    return test::ReadStoredKey(userFile_, kPrefsKey);
  }

  static void ChangeEveryPage(PreferencesPages& pages) {
    pages.general.ReadFields("/usr/bin/mousepad", "picture", "board");
    pages.general.m_EditorChanged = pages.general.m_AcftPicChanged = pages.general.m_PanelPicChanged = true;
    pages.general.m_ShutdownStatus = true;
    pages.general.m_ShutdownChanged = true;
    pages.apps.SetAppCount(1);
    pages.apps.SetAppName(0, "planner");
    pages.apps.SetAppPath(0, "C:\\Tools\\planner.exe");
    pages.apps.SetAppCommandId(0, 1325);
    pages.apps.m_Changed = true;
    pages.archives.SetArchiveFolder(SimId::FS2002, "C:\\Hangar\\");
    pages.archives.m_Changed[Index(SimId::FS2002)] = true;
  }

  // OK in a child process, under a file-size limit when `limit` is not 0, killed after
  // `killAfterMicroseconds` when that is not 0.
  Outcome ChildOk(rlim_t limit, int killAfterMicroseconds = 0) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      if (limit != 0) {
        const rlimit bytes{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &bytes);
      }
      platform::UserRegistry user(userFile_);
      SettingsRegistry registry(user);
      SortedList mothballed;
      PreferencesPages pages;
      CopyInPreferences(settings, pages);
      ChangeEveryPage(pages);
      ApplyPreferences(pages, workspace, registry, mothballed);
      ::_exit(0);
    }
    if (killAfterMicroseconds != 0) {
      ::usleep(static_cast<useconds_t>(killAfterMicroseconds));
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.prefs = test::ReadStoredKey(userFile_, kPrefsKey);
    return outcome;
  }

  fs::path userFile_;
  std::string oldBytes_;
  test::StoredValues old_;
  test::StoredValues new_;
};

TEST_F(PreferencesFaultTest, TheNewValuesDifferFromTheOld) {
  EXPECT_NE(old_, new_);
  EXPECT_EQ(new_.at("Editor"), "sz:/usr/bin/mousepad");
}

// Each value the store holds is its old or its new one, and every old value is still there when
// its new one is not.
void ExpectOldOrNew(const test::StoredValues& now, const test::StoredValues& old,
                    const test::StoredValues& added, const std::string& context) {
  for (const auto& [name, value] : now) {
    const bool wasOld = old.contains(name) && old.at(name) == value;
    const bool isNew = added.contains(name) && added.at(name) == value;
    EXPECT_TRUE(wasOld || isNew) << context << ": " << name << " is " << value;
  }
  for (const auto& [name, value] : old) {
    EXPECT_TRUE(now.contains(name)) << context << ": " << name << " is lost";
  }
}

TEST_F(PreferencesFaultTest, AFullDiskKeepsTheOldStoreWhole) {
  const Outcome outcome = ChildOk(oldBytes_.size() / 2);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.prefs, old_);
  EXPECT_EQ(test::ReadFile(userFile_), oldBytes_);
}

// The store cannot be a folder: the folder is moved aside whole, as a damaged store is, and the
// preferences are written anew.
TEST_F(PreferencesFaultTest, AFolderWhereTheStoreShouldBeIsMovedAsideWhole) {
  fs::remove(userFile_);
  test::WriteFile(userFile_ / "keep.txt", "mine");
  const Outcome outcome = ChildOk(0);
  EXPECT_EQ(outcome.status, 0);
  std::vector<fs::path> aside;
  for (const auto& item : fs::directory_iterator(userFile_.parent_path())) {
    if (item.path().filename().string().starts_with("user.reg.damaged-")) {
      aside.push_back(item.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::ReadFile(aside[0] / "keep.txt"), "mine");
  EXPECT_EQ(outcome.prefs, new_);
}

TEST_F(PreferencesFaultTest, AKillAtAnyInstantLeavesEachValueOldOrNew) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> microseconds(1, 3000);
  for (int round = 0; round < 12; ++round) {
    test::WriteFile(userFile_, oldBytes_);
    const int delay = microseconds(random);
    const Outcome outcome = ChildOk(0, delay);
    ExpectOldOrNew(outcome.prefs, old_, new_, "killed after " + std::to_string(delay) + " us");
  }
}

// Install of a .tar.zst that unpacks to far more than it takes, onto a disk that reports 70 MB
// free: the 16 MB it needs and the 64 MB Install keeps do not fit, so it is refused before anything
// is written; with 90 MB free it installs.
TEST_F(FaultMatrixTest, InstallOfADownloadLargerThanTheFreeSpaceIsRefusedBeforeWriting) {
  test::WriteFile(dir_ / "tree" / "Bomb" / "aircraft.cfg", test::AircraftCfg({"Bomb"}));
  for (const char* name : {"a.mdl", "b.mdl", "c.mdl", "d.mdl"}) {
    test::WriteFile(dir_ / "tree" / "Bomb" / name, std::string(4 << 20, '\0'));
  }
  const fs::path bomb = dir_ / "Bomb.tar.zst";
  ASSERT_EQ(test::RunProgram({"bsdtar", "--zstd", "-cf", bomb.string(), "Bomb"}, {}, dir_ / "tree").status,
            0);
  ASSERT_LT(fs::file_size(bomb), 100000u);
  const auto install = [&](std::uint64_t freeBytes) {
    fs::create_directories(Place().work);
    return test::RunProgram({AVIMOR_CLI, "install", bomb.string()},
                            test::SmallDiskEnvironment(Place(), Aircraft(), freeBytes), Place().work);
  };
  const Machine before = Now();
  const test::RunResult refused = install(std::uint64_t{70} << 20);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(
      refused.err,
      "Avimor: Installing Bomb.tar.zst needs 16.0 MB on the disk of C:\\Games\\FS2002\\Aircraft\\, which "
      "has 70.0 MB free; Install leaves 64.0 MB of a disk free. Nothing has been installed.\n");
  EXPECT_EQ(Now(), before);
  ExpectNothingLost("download larger than the free space");
  const test::RunResult installed = install(std::uint64_t{90} << 20);
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(fs::file_size(Aircraft() / "Bomb" / "d.mdl"), 4u << 20);
}

// Install of names that are not ASCII, from a 7z (UTF-16 names) and from a zip written the Windows
// way (code page 437): every file is installed under its own name, and Mothball and Roll Out of the
// aircraft give the same names back.
TEST_F(FaultMatrixTest, InstallOfNonAsciiNamesLosesNoFile) {
  for (const test::ArchiveTool tool : {test::ArchiveTool::SevenZip, test::ArchiveTool::PythonZipfileDos}) {
    const std::string row = test::ToolRowName(tool);
    const std::string folder =
        "\xC3\x9C"
        "ber" +
        row;
    const std::string texture = folder + "/texture/\xC3\x9Cnterseite.bmp";
    const fs::path download = test::MakeToolDownload(
        dir_ / "downloads", row, tool,
        {{folder + "/aircraft.cfg", test::AircraftCfg({"Plane " + row})}, {texture, "underside"}});
    const test::RunResult installed = Cli({"install", download.string()});
    EXPECT_EQ(installed.status, 0) << row << ": " << installed.err;
    EXPECT_EQ(test::ReadFile(Aircraft() / texture), "underside") << row;
    const test::TreeSnapshot whole = test::Snapshot(Aircraft() / folder);
    EXPECT_EQ(Cli({"mothball", "Plane " + row}).status, 0) << row;
    EXPECT_EQ(Cli({"rollout", "Plane " + row}).status, 0) << row;
    EXPECT_EQ(test::Snapshot(Aircraft() / folder), whole) << row;
  }
  ExpectNothingLost("names that are not ASCII");
}

}  // namespace
}  // namespace avimor
