/*
 * Checks how a folder tree is recorded and deleted, and how the work files and staging folders of
 * an archive are named. RecordFolderTree takes the list of files first and DelTree later deletes
 * by that list, so the tests change the disk between the two calls to provoke each error code.
 * RemoveOwnTree needs no record. The journal tests at the end compare names only, for paths that
 * need not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/parking/folder_tree.h"
#include "core/parking/mothball_journal.h"
#include "platform/files/files.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// F holds a.cfg, model\m.mdl, model\lod\l.mdl and an empty texture folder.
class FolderTreeTest : public testing::Test {
 protected:
  FolderTreeTest() {
    test::WriteFile(dir_ / "F" / "a.cfg", "cfg");
    test::WriteFile(dir_ / "F" / "model" / "m.mdl", "model data");
    test::WriteFile(dir_ / "F" / "model" / "lod" / "l.mdl", "lod");
    fs::create_directories(dir_ / "F" / "texture");
  }
  test::TempDir dir_;
};

TEST_F(FolderTreeTest, RecordsEveryFileAndFolderWithBackslashNames) {
  const FolderRecord record = RecordFolderTree(dir_.path(), "F");
  EXPECT_EQ(std::set<std::string>(record.files.begin(), record.files.end()),
            (std::set<std::string>{"F\\a.cfg", "F\\model\\m.mdl", "F\\model\\lod\\l.mdl"}));
  // F itself is not among the folders, only what lies below it.
  EXPECT_EQ(std::set<std::string>(record.folders.begin(), record.folders.end()),
            (std::set<std::string>{"F\\model", "F\\model\\lod", "F\\texture"}));
  // "model data" is 10 bytes: 5 + 1 + 4.
  EXPECT_EQ(record.fileSizes.at("F\\model\\m.mdl"), 10u);
  EXPECT_TRUE(record.link.empty());
  EXPECT_TRUE(record.unreadable.empty());
}

TEST_F(FolderTreeTest, FindsLinksAnywhereInTheTree) {
  // The target does not exist, so the link has to be noticed as a link, without resolving it.
  fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "F" / "model" / "shared");
  EXPECT_EQ(RecordFolderTree(dir_.path(), "F").link, "F\\model\\shared");
  fs::create_directory_symlink(dir_ / "F", dir_ / "G");
  // The starting folder is checked too: G is reported itself, not the link that could be reached
  // through it.
  EXPECT_EQ(RecordFolderTree(dir_.path(), "G").link, "G");
}

TEST_F(FolderTreeTest, DelTreeRemovesEverythingRecorded) {
  // Only the file list is handed to DelTree, yet the empty texture folder must go as well.
  const FolderRecord record = RecordFolderTree(dir_.path(), "F");
  EXPECT_EQ(DelTree(dir_.path(), "F", record.files), 0);
  EXPECT_FALSE(fs::exists(dir_ / "F"));
}

TEST_F(FolderTreeTest, ReadOnlyFileStopsDeletionWithMinusOne) {
  const FolderRecord record = RecordFolderTree(dir_.path(), "F");
  // The middle one of three files, so that one file comes before the failure and one after it. The
  // order of the record doesn't matter to the test, as it goes by index.
  const fs::path readOnly = HostPath(dir_.path(), record.files[1]);
  ASSERT_TRUE(platform::SetDosAttributes(readOnly, platform::kAttrReadOnly));
  EXPECT_EQ(DelTree(dir_.path(), "F", record.files), -1);
  EXPECT_FALSE(fs::exists(HostPath(dir_.path(), record.files[0])));
  EXPECT_TRUE(fs::exists(readOnly));
  EXPECT_TRUE(fs::exists(HostPath(dir_.path(), record.files[2])));
  // Even an empty folder still stands, because folders are removed only after every recorded file
  // is gone.
  EXPECT_TRUE(fs::is_directory(dir_ / "F" / "texture"));
}

TEST_F(FolderTreeTest, UnrecordedFileStopsFolderRemovalWithMinusTwo) {
  const FolderRecord record = RecordFolderTree(dir_.path(), "F");
  // Written after the record was taken, so DelTree does not delete it, and the model folder cannot
  // be removed while it is there.
  test::WriteFile(dir_ / "F" / "model" / "new.txt", "added later");
  EXPECT_EQ(DelTree(dir_.path(), "F", record.files), -2);
  EXPECT_TRUE(fs::exists(dir_ / "F" / "model" / "new.txt"));
}

TEST_F(FolderTreeTest, RemoveOwnTreeTakesReadOnlyFilesAndNeverFollowsLinks) {
  test::WriteFile(dir_ / "outside" / "keep.txt", "not ours");
  ASSERT_TRUE(platform::SetDosAttributes(dir_ / "F" / "a.cfg", platform::kAttrReadOnly));
  // Following this link would delete keep.txt; removing only the link leaves the folder outside as
  // it was.
  fs::create_directory_symlink(dir_ / "outside", dir_ / "F" / "model" / "link");
  EXPECT_TRUE(RemoveOwnTree(dir_ / "F"));
  EXPECT_FALSE(fs::exists(dir_ / "F"));
  EXPECT_EQ(test::ReadFile(dir_ / "outside" / "keep.txt"), "not ours");
}

TEST(MothballJournal, NamesAreRecognisedAndNothingElse) {
  const fs::path archive = "/archives/Cessna.zip";
  for (const fs::path& work : {PartialArchive(archive), DeletionMarker(archive), StagingRecord(archive)}) {
    EXPECT_EQ(WorkArchiveName(work.filename().string()), "Cessna.zip") << work;
    // Temporary files written beside a work file carry six random characters, with or without
    // "tmp-" before them; both forms must lead back to the archive.
    EXPECT_EQ(WorkArchiveName(work.filename().string() + ".Ab12Cd"), "Cessna.zip") << work;
    EXPECT_EQ(WorkArchiveName(work.filename().string() + ".tmp-Ab12Cd"), "Cessna.zip") << work;
  }
  EXPECT_EQ(OwnerFile(archive), "/archives/cessna.zip.avimor-owner");
  // The owner file's name is in lower case, so spellings of an archive that differ only in case
  // share one owner.
  EXPECT_EQ(OwnerFile("/archives/CESSNA.ZIP"), OwnerFile(archive));
  EXPECT_EQ(WorkArchiveName(OwnerFile(archive).filename().string()), "cessna.zip");
  // Only the last suffix is taken off, so an archive whose own name contains the suffix text keeps
  // it.
  EXPECT_EQ(WorkArchiveName("a.avimor-partial.zip.avimor-partial"), "a.avimor-partial.zip");
  // Near misses: "toolong" has seven characters where the endings above have six, and
  // ".avimor-partial" has no archive name in front of the suffix.
  for (const char* other :
       {"Cessna.zip", "notes.avimor-partial.txt", "x.avimor-partial.toolong", ".avimor-partial", "Cessna",
        "avimor-rollout-Cessna", ".avimor-deleting", ".avimor-rollout-Cessna.ab12cd"}) {
    EXPECT_EQ(WorkArchiveName(other), "") << other;
  }
}

TEST(MothballJournal, EveryStagingFolderIsNew) {
  const fs::path first = NewStagingFolder("/aircraft", "Cessna");
  EXPECT_EQ(first.parent_path(), "/aircraft");
  EXPECT_TRUE(first.filename().string().starts_with(".avimor-rollout-Cessna.")) << first;
  EXPECT_TRUE(IsStagingFolderName(first.filename().string())) << first;
  // Each lacks one part of the pattern: the prefix, the name, a long enough ending, or the leading
  // dot.
  for (const char* other :
       {"Cessna", ".avimor-rollout-", ".avimor-rollout-a.b", "avimor-rollout-Cessna.ab12cd"}) {
    EXPECT_FALSE(IsStagingFolderName(other)) << other;
  }
  EXPECT_NE(NewStagingFolder("/aircraft", "Cessna"), first);
}

}  // namespace
}  // namespace avimor
