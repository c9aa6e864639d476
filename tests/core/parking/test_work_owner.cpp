// Who owns unfinished work: one process per archive, and a command on an archive another process
// works on changes nothing.
#include "core/parking/work_owner.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <ostream>

#include <functional>

#include "core/parking/mothball.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/rollout.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// Big.zip, BIG.zip and big.ZIP must count as one archive, although a host file system may treat
// them as three files, while Small.zip stays free throughout.
TEST(WorkOwnerTest, OneOwnerPerArchiveInAnyCapitals) {
  test::TempDir dir;
  // Held in an optional so that reset() can end this ownership mid-test while second and other
  // stay in scope.
  std::optional<WorkOwner> first(std::in_place, dir / "Big.zip", "mothballing Big");
  ASSERT_TRUE(first->Owned());
  EXPECT_TRUE(fs::exists(OwnerFile(dir / "Big.zip")));
  const WorkOwner second(dir / "BIG.zip", "rolling out BIG.zip");
  EXPECT_EQ(second.GetState(), WorkOwner::State::kBusy);
  // The text handed to the first owner comes back through the second, which lets a refusal name
  // the work in progress.
  EXPECT_EQ(second.OtherWork(), "mothballing Big");
  EXPECT_EQ(second.Refusal("Roll Out"), "Another Avimor is mothballing Big. Roll Out has changed nothing.");
  const WorkOwner other(dir / "Small.zip", "mothballing Small");
  EXPECT_TRUE(other.Owned());

  // second still exists here, so the success of again also proves that a busy WorkOwner holds
  // nothing itself.
  first.reset();
  EXPECT_FALSE(fs::exists(OwnerFile(dir / "Big.zip")));
  const WorkOwner again(dir / "big.ZIP", "rolling out big.ZIP");
  EXPECT_TRUE(again.Owned());
}

// A child process takes the archive and dies by SIGKILL, so no destructor runs and only the kernel
// can release what it held.
TEST(WorkOwnerTest, TheKernelLetsGoWhenTheOwnerIsKilled) {
  test::TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const WorkOwner owner(dir / "Big.zip", "mothballing Big");
    const char byte = owner.Owned() ? '1' : '0';
    // The byte tells the parent that the constructor has finished. Without it the parent could
    // probe the archive before the child owns it.
    static_cast<void>(::write(ready[1], &byte, 1));
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, '1');
  // This probe is a temporary and is gone at the end of the statement, so it cannot disturb the
  // later checks.
  EXPECT_EQ(WorkOwner(dir / "Big.zip", "rolling out Big.zip").GetState(), WorkOwner::State::kBusy);
  ::kill(child, SIGKILL);
  // kill() only sends the signal. Waiting for the child makes sure that it has ended before
  // ownership is tried again.
  int status = 0;
  ::waitpid(child, &status, 0);
  // Killed, it could not remove its owner file, but nobody holds it any more.
  EXPECT_TRUE(fs::exists(OwnerFile(dir / "Big.zip")));
  // A leftover owner file does not block anyone: ownership depends on a live holder, not on the
  // file being there.
  EXPECT_TRUE(WorkOwner(dir / "Big.zip", "rolling out Big.zip").Owned());
  ::close(ready[0]);
  ::close(ready[1]);
}

// A missing folder gives kUnavailable rather than kBusy, and the refusal then carries the folder
// and the system's error text instead of another process's work.
TEST(WorkOwnerTest, NoArchiveFolderMeansNoOwner) {
  test::TempDir dir;
  const WorkOwner owner(dir / "missing" / "Big.zip", "mothballing Big");
  EXPECT_EQ(owner.GetState(), WorkOwner::State::kUnavailable);
  EXPECT_EQ(owner.Refusal("Mothball"), "Unable to work in the archive folder " + (dir / "missing").string() +
                                           ": No such file or directory. Mothball has changed nothing.");
}

// A command on an archive that another process works on.
struct BusyCase {
  const char* name;
  bool mothballed;  // the aircraft starts in its archive, not in its folder
  std::function<void(test::ListsWorkspace&)> command;
  const char* refusal;
  friend void PrintTo(const BusyCase& row, std::ostream* out) { *out << row.name; }
};

class BusyArchiveTest : public testing::TestWithParam<BusyCase> {};

TEST_P(BusyArchiveTest, RefusesNamingTheOtherWorkAndChangesNothing) {
  test::ListsWorkspace w;
  w.MakeRichAircraft("Cessna", {"Cessna 172"});
  // Roll Out needs an archive to start from, so the real Mothball command makes one. This has to
  // happen before other takes the archive, or it would be refused too.
  if (GetParam().mothballed) {
    w.Refresh();
    w.SelectAvailable("Cessna 172");
    OnButtonMothball(w.workspace, w.available, w.mothballed);
    ASSERT_TRUE(w.messages.shown.empty());
  }
  const WorkOwner other(w.ArchiveHost() / "CESSNA.ZIP", "working on CESSNA.ZIP for the test");
  ASSERT_TRUE(other.Owned());
  // Taken after other owns the archive, so that whatever taking ownership writes is in both
  // snapshots and only the command's own changes could make them differ.
  const test::TreeSnapshot before = test::Snapshot(w.dir.path());
  w.Refresh();
  GetParam().command(w);
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, GetParam().refusal);
  EXPECT_EQ(test::Snapshot(w.dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BusyArchiveTest,
    testing::Values(
        BusyCase{"Mothball", false,
                 [](test::ListsWorkspace& w) {
                   w.SelectAvailable("Cessna 172");
                   OnButtonMothball(w.workspace, w.available, w.mothballed);
                 },
                 "Another Avimor is working on CESSNA.ZIP for the test. Mothball has changed nothing."},
        BusyCase{"RollOut", true,
                 [](test::ListsWorkspace& w) {
                   w.SelectMothballed("Cessna 172");
                   OnButtonRollOut(w.workspace, w.available, w.mothballed);
                 },
                 "Another Avimor is working on CESSNA.ZIP for the test. Roll Out has changed nothing."}),
    [](const testing::TestParamInfo<BusyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
