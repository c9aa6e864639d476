#include <gtest/gtest.h>

#include "core/parking/folder_tree.h"
#include "core/parking/interrupted_work.h"
#include "core/parking/mothball_journal.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/aircraft_fixtures.h"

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

TEST_F(InterruptedWorkTest, ProvisionalFilesAndStagingFoldersAreRemoved) {
  test::WriteFile(Archives() / "Big.zip.avimor-partial", "half an archive");
  test::WriteFile(Archives() / "Big.zip.avimor-partial.a1B2c3", "libzip's own temporary file");
  test::WriteFile(Archives() / ".Big.zip.avimor-deleting.Xy12Zq", "a marker being written");
  test::WriteFile(Aircraft() / ".avimor-rollout-Big" / "Big" / "a.cfg", "title=Big\r\n");
  ASSERT_TRUE(platform::SetDosAttributes(Aircraft() / ".avimor-rollout-Big" / "Big" / "a.cfg",
                                         platform::kAttrReadOnly));
  test::WriteFile(Archives() / "Keep.zip", "someone's archive");
  test::WriteFile(Aircraft() / "Keep" / "aircraft.cfg", "title=Keep\r\n");
  Recover();
  EXPECT_EQ(test::FilesBelow(Archives()), std::vector<std::string>{"Keep.zip"});
  EXPECT_EQ(test::FilesBelow(Aircraft()).size(), 2u);
  EXPECT_TRUE(fs::exists(Aircraft() / "Keep" / "aircraft.cfg"));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(InterruptedWorkTest, DeletionCutShortIsFinished) {
  ArchiveBig();
  platform::WriteTextFile(DeletionMarker(Archives() / "Big.zip"), {(Aircraft() / "Big").string()});
  ASSERT_TRUE(platform::DeleteFile(Aircraft() / "Big" / "a.cfg"));
  Recover();
  EXPECT_FALSE(fs::exists(Aircraft() / "Big"));
  EXPECT_EQ(test::FilesBelow(Archives()), std::vector<std::string>{"Big.zip"});
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(InterruptedWorkTest, FilesTheArchiveDoesNotHoldAreKeptAndReported) {
  ArchiveBig();
  platform::WriteTextFile(DeletionMarker(Archives() / "Big.zip"), {(Aircraft() / "Big").string()});
  test::WriteFile(Aircraft() / "Big" / "model" / "m.mdl", "changed since, longer");
  test::WriteFile(Aircraft() / "Big" / "notes.txt", "added since");
  Recover();
  EXPECT_EQ(test::ReadFile(Aircraft() / "Big" / "model" / "m.mdl"), "changed since, longer");
  EXPECT_TRUE(fs::exists(Aircraft() / "Big" / "notes.txt"));
  EXPECT_FALSE(fs::exists(Aircraft() / "Big" / "a.cfg"));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("Big.zip"), std::string::npos);
  EXPECT_FALSE(fs::exists(DeletionMarker(Archives() / "Big.zip")));
}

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
