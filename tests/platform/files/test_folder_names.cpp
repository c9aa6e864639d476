/*
 * Checks the quick folder listing against real folders made on disk, first one kind of entry at a
 * time and then as a whole. For each kind, the fixture supplies a fresh temporary folder, the
 * row's function creates "entry" in it, and the test looks that entry up by name. The larger test
 * holds the quick listing against the full one, position by position. The last test separates a
 * listing that failed from one that succeeded with nothing in it.
 */
#include "platform/files/folder_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// One entry of each kind a folder can hold, and the kind the quick listing must report.
struct KindCase {
  std::string name;
  void (*make)(const fs::path& folder);
  EntryKind kind;
};

class FolderNamesKindTest : public testing::TestWithParam<KindCase> {
 protected:
  TempDir folder_;
};

TEST_P(FolderNamesKindTest, ReportsWhatTheEntryIs) {
  // Written before the row's function runs, because LinkToAFile points at it; without it that link
  // would dangle and repeat the DanglingLink case.
  WriteFile(folder_ / "neighbour.cfg", "x");
  GetParam().make(folder_.path());
  const auto entries = ListFolderNames(folder_.path());
  ASSERT_TRUE(entries);
  std::map<std::string, EntryKind> kinds;
  for (const NamedEntry& entry : *entries) {
    kinds[entry.name] = entry.kind;
  }
  // Checked first because operator[] below would quietly insert a default kind for a missing name.
  ASSERT_TRUE(kinds.contains("entry"));
  EXPECT_EQ(kinds["entry"], GetParam().kind);
  EXPECT_EQ(kinds["neighbour.cfg"], EntryKind::File);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FolderNamesKindTest,
    testing::Values(
        KindCase{"File", [](const fs::path& f) { WriteFile(f / "entry", "data"); }, EntryKind::File},
        KindCase{"Folder", [](const fs::path& f) { fs::create_directory(f / "entry"); }, EntryKind::Folder},
        KindCase{"LinkToAFolder",
                 [](const fs::path& f) {
                   fs::create_directory(f / "target");
                   fs::create_directory_symlink(f / "target", f / "entry");
                 },
                 EntryKind::Link},
        KindCase{"LinkToAFile",
                 [](const fs::path& f) { fs::create_symlink(f / "neighbour.cfg", f / "entry"); },
                 EntryKind::Link},
        KindCase{"DanglingLink", [](const fs::path& f) { fs::create_symlink(f / "gone", f / "entry"); },
                 EntryKind::Link},
        KindCase{"Pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo((f / "entry").c_str(), 0600), 0); },
                 EntryKind::Other}),
    [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST(FolderNamesTest, GivesTheNamesInTheOrderOfTheFullListing) {
  TempDir folder;
  // Eighty entries of two kinds, made alternately, so the two listings are very unlikely to agree
  // in order by chance.
  for (int i = 0; i < 40; ++i) {
    WriteFile(folder / ("file" + std::to_string(i)), "x");
    fs::create_directory(folder / ("folder" + std::to_string(i)));
  }
  const auto quick = ListFolderNames(folder.path());
  const auto full = ListFolder(folder.path());
  ASSERT_TRUE(quick && full);
  ASSERT_EQ(quick->size(), full->size());
  for (std::size_t i = 0; i < quick->size(); ++i) {
    EXPECT_EQ((*quick)[i].name, (*full)[i].name) << i;
    EXPECT_EQ((*quick)[i].kind == EntryKind::Folder, (*full)[i].isFolder) << (*quick)[i].name;
  }
}

TEST(FolderNamesTest, GivesNothingForWhatCannotBeListed) {
  TempDir folder;
  WriteFile(folder / "file", "");
  EXPECT_FALSE(ListFolderNames(folder / "missing"));
  EXPECT_FALSE(ListFolderNames(folder / "file"));
  fs::create_directory(folder / "empty");
  // An empty folder is a success with no entries, unlike the two refusals above.
  const auto empty = ListFolderNames(folder / "empty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace avimor::platform
