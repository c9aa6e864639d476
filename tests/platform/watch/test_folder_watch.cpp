// The kernel's watch of folders and files: what it reports, what it does not (Avimor's own reading),
// paths that go, come back, share a folder or overflow the kernel's queue.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/watch/folder_watch.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor::platform {
namespace {

using test::TempDir;
using test::WriteFile;

struct ChangeRow {
  const char* name;
  std::function<void(const fs::path& folder)> change;
  bool reported;
  friend void PrintTo(const ChangeRow& row, std::ostream* out) { *out << row.name; }
};

class FolderWatchChangeTest : public testing::TestWithParam<ChangeRow> {
 protected:
  FolderWatchChangeTest() {
    WriteFile(dir_ / "Cub" / "aircraft.cfg", "title=Cub");
    WriteFile(dir_ / "Beaver" / "aircraft.cfg", "title=Beaver");
    WriteFile(dir_ / "elsewhere.cfg", "moved in");
  }

  TempDir dir_;
};

// Each change inside a watched folder is reported once; reading is not a change.
TEST_P(FolderWatchChangeTest, AChangeInAWatchedFolderIsReportedOnce) {
  const fs::path cub = dir_ / "Cub";
  FolderWatch watch;
  ASSERT_TRUE(watch.Add(cub));
  EXPECT_FALSE(watch.Read().any);
  GetParam().change(cub);
  EXPECT_EQ(watch.Read().any, GetParam().reported);
  EXPECT_FALSE(watch.Read().any);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FolderWatchChangeTest,
    testing::Values(
        ChangeRow{"FileMade", [](const fs::path& f) { WriteFile(f / "panel.cfg", "[Window00]"); }, true},
        ChangeRow{"FolderMade", [](const fs::path& f) { fs::create_directory(f / "texture"); }, true},
        ChangeRow{"FileRemoved", [](const fs::path& f) { fs::remove(f / "aircraft.cfg"); }, true},
        ChangeRow{"FileRenamed", [](const fs::path& f) { fs::rename(f / "aircraft.cfg", f / "old.cfg"); },
                  true},
        ChangeRow{"FileMovedIn",
                  [](const fs::path& f) { fs::rename(f.parent_path() / "elsewhere.cfg", f / "moved.cfg"); },
                  true},
        ChangeRow{"FileMovedOut",
                  [](const fs::path& f) { fs::rename(f / "aircraft.cfg", f.parent_path() / "out.cfg"); },
                  true},
        ChangeRow{"FileSavedInPlace",
                  [](const fs::path& f) {
                    std::ofstream(f / "aircraft.cfg", std::ios::binary | std::ios::trunc) << "title=Clipped";
                  },
                  true},
        ChangeRow{"FileMadeReadOnly",
                  [](const fs::path& f) { fs::permissions(f / "aircraft.cfg", fs::perms::owner_read); },
                  true},
        ChangeRow{"FileRead",
                  [](const fs::path& f) { EXPECT_EQ(test::ReadFile(f / "aircraft.cfg"), "title=Cub"); },
                  false},
        ChangeRow{"FolderListed",
                  [](const fs::path& f) {
                    for (const auto& entry : fs::directory_iterator(f)) {
                      static_cast<void>(entry.status());
                    }
                  },
                  false},
        ChangeRow{"ChangeInAnotherFolder",
                  [](const fs::path& f) { WriteFile(f.parent_path() / "Beaver" / "a", "a"); }, false}),
    [](const testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

// A watched file reports a write, as a file in a watched folder does.
TEST(FolderWatchTest, AWatchedFileReportsAWrite) {
  TempDir dir;
  WriteFile(dir / "aircraft.cfg", "title=Cub");
  FolderWatch watch;
  ASSERT_TRUE(watch.Add(dir / "aircraft.cfg"));
  std::ofstream(dir / "aircraft.cfg", std::ios::binary | std::ios::app) << "\ntitle=Cub Floats";
  EXPECT_TRUE(watch.Read().any);
}

// A watched folder deleted or renamed away is reported and no longer watched, so that a folder made
// again under its name is watched anew.
TEST(FolderWatchTest, AFolderThatGoesIsNoLongerWatchedAndIsWatchedAgainWhenItComesBack) {
  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "renamed" : "deleted");
    TempDir dir;
    fs::create_directory(dir / "Cub");
    FolderWatch watch;
    ASSERT_TRUE(watch.Add(dir / "Cub"));
    if (renamed) {
      fs::rename(dir / "Cub", dir / "Piper");
    } else {
      fs::remove(dir / "Cub");
    }
    EXPECT_TRUE(watch.Read().any);
    EXPECT_FALSE(watch.Watches(dir / "Cub"));
    EXPECT_TRUE(watch.Watched().empty());
    // What happens in the renamed folder is not taken for a change of the one watched.
    if (renamed) {
      WriteFile(dir / "Piper" / "aircraft.cfg", "title=Piper");
      EXPECT_FALSE(watch.Read().any);
    }
    fs::create_directory(dir / "Cub");
    ASSERT_TRUE(watch.Add(dir / "Cub"));
    WriteFile(dir / "Cub" / "aircraft.cfg", "title=Cub");
    EXPECT_TRUE(watch.Read().any);
  }
}

// Two names of one folder (a link to it) share one watch of the kernel: removing one keeps the other.
TEST(FolderWatchTest, TwoNamesOfOneFolderAreWatchedUntilEachIsRemoved) {
  TempDir dir;
  fs::create_directory(dir / "Cub");
  fs::create_directory_symlink(dir / "Cub", dir / "Linked");
  FolderWatch watch;
  ASSERT_TRUE(watch.Add(dir / "Cub"));
  ASSERT_TRUE(watch.Add(dir / "Linked"));
  EXPECT_EQ(watch.Watched().size(), 2U);
  watch.Remove(dir / "Cub");
  EXPECT_EQ(watch.Watched(), std::vector<fs::path>{dir / "Linked"});
  WriteFile(dir / "Cub" / "aircraft.cfg", "title=Cub");
  EXPECT_TRUE(watch.Read().any);
  watch.Remove(dir / "Linked");
  WriteFile(dir / "Cub" / "panel.cfg", "[Window00]");
  EXPECT_FALSE(watch.Read().any);
}

// A round keeps what was added in it, whether watched before or not, and ends the rest.
TEST(FolderWatchTest, ARoundEndsTheWatchOfEveryPathNotAddedInIt) {
  TempDir dir;
  for (const char* name : {"Kept", "Gone", "New"}) {
    fs::create_directory(dir / name);
  }
  FolderWatch watch;
  ASSERT_TRUE(watch.Add(dir / "Kept"));
  ASSERT_TRUE(watch.Add(dir / "Gone"));
  watch.BeginRound();
  ASSERT_TRUE(watch.Add(dir / "Kept"));
  ASSERT_TRUE(watch.Add(dir / "New"));
  watch.EndRound();
  EXPECT_TRUE(watch.Watches(dir / "Kept"));
  EXPECT_TRUE(watch.Watches(dir / "New"));
  EXPECT_FALSE(watch.Watches(dir / "Gone"));
  WriteFile(dir / "Gone" / "aircraft.cfg", "title=Gone");
  EXPECT_FALSE(watch.Read().any);
  WriteFile(dir / "Kept" / "aircraft.cfg", "title=Kept");
  EXPECT_TRUE(watch.Read().any);
}

TEST(FolderWatchTest, APathThatIsNotThereIsNotWatched) {
  TempDir dir;
  FolderWatch watch;
  errno = 0;
  EXPECT_FALSE(watch.Add(dir / "missing"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(watch.Watched().empty());
}

TEST(FolderWatchTest, ClearEndsEveryWatch) {
  TempDir dir;
  fs::create_directory(dir / "Cub");
  FolderWatch watch;
  ASSERT_TRUE(watch.Add(dir.path()));
  ASSERT_TRUE(watch.Add(dir / "Cub"));
  watch.Clear();
  EXPECT_TRUE(watch.Watched().empty());
  WriteFile(dir / "Cub" / "aircraft.cfg", "title=Cub");
  EXPECT_FALSE(watch.Read().any);
}

// More changes than the kernel queues before they are read: the overflow is reported as a change,
// and as one that lost others.
TEST(FolderWatchTest, AnOverflowOfTheKernelsQueueIsReported) {
  TempDir dir;
  FolderWatch watch;
  ASSERT_TRUE(watch.Add(dir.path()));
  if (!test::OverflowWatchQueue(dir.path())) {
    GTEST_SKIP() << "the kernel's queue of changes is too long to fill";
  }
  const FolderWatch::Changes changes = watch.Read();
  EXPECT_TRUE(changes.any);
  EXPECT_TRUE(changes.overflowed);
  EXPECT_FALSE(watch.Read().overflowed);
}

}  // namespace
}  // namespace avimor::platform
