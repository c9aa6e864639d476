// Who changes an aircraft folder: one process per folder name in any capitals, and no trace of it
// in the lists or on disk once nobody holds it.
#include "core/parking/folder_claim.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "core/parking/interrupted_work.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

TEST(FolderClaimTest, OneHolderPerFolderNameInAnyCapitals) {
  test::TempDir dir;
  std::optional<FolderClaim> first(std::in_place, dir.path(), "Sparrow", "rolling out Sparrow.zip");
  ASSERT_TRUE(first->Held());
  EXPECT_EQ(first->Refusal("Install has changed nothing."), "");
  const FolderClaim second(dir.path(), "SPARROW", "installing Pack.zip");
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(
      second.Refusal("SPARROW has not been installed."),
      "Another Avimor is rolling out Sparrow.zip and holds the aircraft folder SPARROW until it is done. "
      "SPARROW has not been installed.");
  EXPECT_TRUE(FolderClaim(dir.path(), "Sparrow2", "installing Pack.zip").Held());

  first.reset();
  EXPECT_TRUE(fs::is_empty(dir.path())) << "the owner file is left";
  EXPECT_TRUE(FolderClaim(dir.path(), "sparrow", "mothballing sparrow").Held());
}

TEST(FolderClaimTest, NoAircraftFolderMeansNoClaim) {
  test::TempDir dir;
  const FolderClaim claim(dir / "missing", "Cub", "mothballing Cub");
  EXPECT_FALSE(claim.Held());
  EXPECT_EQ(claim.Refusal("ASSIGN has changed nothing."),
            "Unable to work in the aircraft folder " + (dir / "missing").string() +
                ": No such file or directory. ASSIGN has changed nothing.");
}

TEST(FolderClaimTest, AHeldClaimIsNoAircraft) {
  test::ListsWorkspace w;
  w.MakeRichAircraft("Cessna", {"Cessna 172"});
  w.Refresh();
  const std::vector<std::string> alone = w.available.Entries();
  const FolderClaim claim(w.AircraftHost(), "Sparrow", "rolling out Sparrow.zip");
  ASSERT_TRUE(claim.Held());
  w.Refresh();
  EXPECT_EQ(w.available.Entries(), alone);
  EXPECT_EQ(w.available.Entries(), std::vector<std::string>{"Cessna 172"});
}

// An owner file is left only by a process that was killed; the next start removes it when nobody
// holds it, and leaves everything else.
TEST(FolderClaimTest, TheNextStartRemovesOwnerFilesNobodyHolds) {
  test::TempDir dir;
  const fs::path aircraft = dir / "Aircraft";
  const fs::path archives = dir / "Archives";
  fs::create_directories(aircraft);
  fs::create_directories(archives);
  const pid_t child = ::fork();
  if (child == 0) {
    const FolderClaim claim(aircraft, "Killed", "mothballing Killed");
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const FolderClaim held(aircraft, "Held", "mothballing Held");
  test::WriteFile(aircraft / "notes.txt", "the user's own");
  ASSERT_TRUE(fs::exists(FolderOwnerFile(aircraft, "Killed")));

  test::RecordingMessages messages;
  RecoverInterruptedWork(aircraft, archives, messages);
  EXPECT_FALSE(fs::exists(FolderOwnerFile(aircraft, "Killed")));
  EXPECT_TRUE(fs::exists(FolderOwnerFile(aircraft, "Held")));
  EXPECT_EQ(test::ReadFile(aircraft / "notes.txt"), "the user's own");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(FolderClaim(aircraft, "HELD", "installing Held.zip").Held());
}

}  // namespace
}  // namespace avimor
