#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <optional>

#include "core/parking/folder_tree.h"
#include "core/parking/interrupted_work.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/work_owner.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// An aircraft folder and an archive folder as Mothball and Roll Out leave them when cut short.
class InterruptedWorkTest : public testing::Test {
 protected:
  InterruptedWorkTest() {
    fs::create_directories(Aircraft());
    fs::create_directories(Archives());
  }
  fs::path Aircraft() const { return dir_ / "Aircraft"; }
  fs::path Archives() const { return dir_ / "Archives"; }

  // Big.zip holding Big\a.cfg and Big\model\m.mdl, as the folder was.
  void ArchiveBig() {
    test::WriteFile(Aircraft() / "Big" / "a.cfg", "title=Big\r\n");
    test::WriteFile(Aircraft() / "Big" / "model" / "m.mdl", "model");
    platform::ZipArchive zip;
    zip.OpenZip(Archives() / "Big.zip", platform::ZipMode::New);
    for (const char* name : {"Big\\a.cfg", "Big\\model", "Big\\model\\m.mdl"}) {
      ASSERT_TRUE(zip.AddZipEntry(Aircraft(), name));
    }
    zip.CloseZip();
  }

  void Recover() { RecoverInterruptedWork(Aircraft(), Archives(), messages_); }

  test::TempDir dir_;
  test::RecordingMessages messages_;
};

TEST_F(InterruptedWorkTest, ProvisionalFilesAndRecordedStagingFoldersAreRemoved) {
  test::WriteFile(Archives() / "Big.zip.avimor-partial", "half an archive");
  test::WriteFile(Archives() / "Big.zip.avimor-partial.a1B2c3", "libzip's own temporary file");
  test::WriteFile(Archives() / "Big.zip.avimor-deleting.tmp-Xy12Zq", "a marker being written");
  const fs::path staging = Aircraft() / ".avimor-rollout-Big.k3j9x0";
  ASSERT_TRUE(platform::WriteTextFile(StagingRecord(Archives() / "Big.zip"), {staging.string()}));
  test::WriteFile(staging / "Big" / "a.cfg", "title=Big\r\n");
  ASSERT_TRUE(platform::SetDosAttributes(staging / "Big" / "a.cfg", platform::kAttrReadOnly));
  test::WriteFile(Archives() / "Keep.zip", "someone's archive");
  test::WriteFile(Aircraft() / "Keep" / "aircraft.cfg", "title=Keep\r\n");
  Recover();
  EXPECT_EQ(test::FilesBelow(Archives()), std::vector<std::string>{"Keep.zip"});
  EXPECT_EQ(test::FilesBelow(Aircraft()).size(), 2u);
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_TRUE(fs::exists(Aircraft() / "Keep" / "aircraft.cfg"));
  EXPECT_TRUE(messages_.shown.empty());
}

// Only a record makes a folder Avimor's own: a user's folder of that name, or one an archive
// brought in, is never touched, nor is a record's folder outside the aircraft folder.
TEST_F(InterruptedWorkTest, FoldersNoRecordNamesAreKept) {
  test::WriteFile(Aircraft() / ".avimor-rollout-Mine" / "aircraft.cfg", "title=Mine\r\n");
  test::WriteFile(Aircraft() / ".avimor-rollout-Big.k3j9x0" / "Big" / "a.cfg", "title=Big\r\n");
  test::WriteFile(dir_ / "elsewhere" / "keep.txt", "not Avimor's");
  ASSERT_TRUE(
      platform::WriteTextFile(StagingRecord(Archives() / "Big.zip"), {(dir_ / "elsewhere").string()}));
  // A record naming an installed aircraft names no staging folder of Avimor's either.
  test::WriteFile(Aircraft() / "Cessna" / "aircraft.cfg", "title=Cessna\r\n");
  ASSERT_TRUE(
      platform::WriteTextFile(StagingRecord(Archives() / "Cessna.zip"), {(Aircraft() / "Cessna").string()}));
  const test::TreeSnapshot before = test::Snapshot(dir_.path() / "Aircraft");
  Recover();
  EXPECT_EQ(test::Snapshot(Aircraft()), before);
  EXPECT_EQ(test::ReadFile(dir_ / "elsewhere" / "keep.txt"), "not Avimor's");
  // The record of a folder elsewhere waits for the turn of that folder's simulator.
  EXPECT_EQ(test::FilesBelow(Archives()), std::vector<std::string>{StagingRecord("Big.zip").string()});
}

// A live process's work is its own: a start leaves every part of it, and cleans up once it is gone.
TEST_F(InterruptedWorkTest, WorkOfALiveOwnerIsLeftAlone) {
  ArchiveBig();
  const fs::path staging = Aircraft() / ".avimor-rollout-Big.k3j9x0";
  test::WriteFile(Archives() / "Big.zip.avimor-partial", "being written");
  ASSERT_TRUE(
      platform::WriteTextFile(DeletionMarker(Archives() / "Big.zip"), {(Aircraft() / "Big").string()}));
  ASSERT_TRUE(platform::WriteTextFile(StagingRecord(Archives() / "Big.zip"), {staging.string()}));
  test::WriteFile(staging / "Big" / "a.cfg", "title=Big\r\n");
  std::optional<WorkOwner> owner(std::in_place, Archives() / "BIG.ZIP", "mothballing Big");
  ASSERT_TRUE(owner->Owned());
  const test::TreeSnapshot before = test::Snapshot(dir_.path());
  Recover();
  EXPECT_EQ(test::Snapshot(dir_.path()), before);

  owner.reset();
  Recover();
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_FALSE(fs::exists(Aircraft() / "Big"));
  EXPECT_EQ(test::FilesBelow(Archives()), std::vector<std::string>{"Big.zip"});
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(InterruptedWorkTest, DeletionCutShortIsFinished) {
  ArchiveBig();
  platform::WriteTextFile(DeletionMarker(Archives() / "Big.zip"), {(Aircraft() / "Big").string()});
  // What a killed process leaves of its ownership: the file, which nobody holds any more.
  test::WriteFile(OwnerFile(Archives() / "Big.zip"), "mothballing Big");
  ASSERT_TRUE(platform::DeleteFile(Aircraft() / "Big" / "a.cfg"));
  Recover();
  EXPECT_FALSE(fs::exists(Aircraft() / "Big"));
  EXPECT_EQ(test::FilesBelow(Archives()), std::vector<std::string>{"Big.zip"});
  EXPECT_TRUE(messages_.shown.empty());
}

// What the folder holds when a start finds its deletion cut short, besides what the archive holds.
struct LeftOverCase {
  const char* name;
  std::function<void(const fs::path& folder)> change;
  const char* differs;  // the file or folder the message names
  friend void PrintTo(const LeftOverCase& row, std::ostream* out) { *out << row.name; }
};

class LeftOverTest : public InterruptedWorkTest, public testing::WithParamInterface<LeftOverCase> {};

TEST_P(LeftOverTest, AnythingNotInTheArchiveKeepsFolderAndArchiveAndIsReported) {
  ArchiveBig();
  const std::string archived = test::ReadFile(Archives() / "Big.zip");
  platform::WriteTextFile(DeletionMarker(Archives() / "Big.zip"), {(Aircraft() / "Big").string()});
  GetParam().change(Aircraft() / "Big");
  const test::TreeSnapshot before = test::Snapshot(Aircraft());
  Recover();
  EXPECT_EQ(test::Snapshot(Aircraft()), before);
  EXPECT_EQ(test::ReadFile(Archives() / "Big.zip"), archived);
  ASSERT_EQ(messages_.shown.size(), 1u);
  const std::string& text = messages_.shown[0].text;
  EXPECT_NE(text.find("aircraft Big"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("(the first file that differs is ") + GetParam().differs + ")"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Big.zip"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(DeletionMarker(Archives() / "Big.zip")));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LeftOverTest,
    testing::Values(
        // A newer copy put back whose file has the same size: only the content tells.
        LeftOverCase{"SameSizeOtherContent",
                     [](const fs::path& f) { test::WriteFile(f / "model" / "m.mdl", "MODEL"); },
                     "Big\\model\\m.mdl"},
        LeftOverCase{"OtherSize", [](const fs::path& f) { test::WriteFile(f / "a.cfg", "title=Big II\r\n"); },
                     "Big\\a.cfg"},
        LeftOverCase{"FileAddedSince",
                     [](const fs::path& f) { test::WriteFile(f / "model" / "notes.txt", "model"); },
                     "Big\\model\\notes.txt"},
        LeftOverCase{"FolderAddedSince", [](const fs::path& f) { fs::create_directories(f / "sound"); },
                     "Big\\sound"}),
    [](const testing::TestParamInfo<LeftOverCase>& info) { return info.param.name; });

TEST_F(InterruptedWorkTest, MarkerOfAnotherAircraftFolderIsLeftAlone) {
  ArchiveBig();
  test::WriteFile(dir_ / "Other" / "Big" / "a.cfg", "title=Big\r\n");
  platform::WriteTextFile(DeletionMarker(Archives() / "Big.zip"), {(dir_ / "Other" / "Big").string()});
  Recover();
  EXPECT_TRUE(fs::exists(dir_ / "Other" / "Big" / "a.cfg"));
  EXPECT_TRUE(fs::exists(Aircraft() / "Big" / "a.cfg"));
  EXPECT_TRUE(fs::exists(DeletionMarker(Archives() / "Big.zip")));
}

TEST_F(InterruptedWorkTest, DamagedArchiveDeletesNothing) {
  ArchiveBig();
  std::string bytes = test::ReadFile(Archives() / "Big.zip");
  bytes.resize(bytes.size() / 2);
  test::WriteFile(Archives() / "Big.zip", bytes);
  platform::WriteTextFile(DeletionMarker(Archives() / "Big.zip"), {(Aircraft() / "Big").string()});
  Recover();
  EXPECT_TRUE(fs::exists(Aircraft() / "Big" / "a.cfg"));
  EXPECT_TRUE(fs::exists(Aircraft() / "Big" / "model" / "m.mdl"));
  EXPECT_EQ(messages_.shown.size(), 1u);
}

}  // namespace
}  // namespace avimor
