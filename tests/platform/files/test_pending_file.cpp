#include "platform/files/pending_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_attributes.h"
#include "platform/files/files.h"
#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using TemporaryName = PendingFileOptions::TemporaryName;

mode_t PermissionsOf(const fs::path& file) {
  struct stat status {};
  return lstat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A table's test, each row in a fresh folder.
template <class Row>
class InTempFolder : public testing::TestWithParam<Row> {
 protected:
  TempDir folder;
};

bool KeepsExtendedAttributes(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  WriteFile(probe, "");
  const bool kept = lsetxattr(probe.c_str(), "user.avimor-probe", "1", 1, 0) == 0;
  fs::remove(probe);
  return kept;
}

// An old panel.cfg, 0640, hidden and system, reached by its name or through a link beside it.
struct ReplaceCase {
  const char* label;
  PendingFileOptions options;
  bool throughLink;
  bool linkStays;  // the link is still a link to the old file's place afterwards
  bool attributesKept;
};

using PendingFileReplaces = InTempFolder<ReplaceCase>;

TEST_P(PendingFileReplaces, WithTheOptionsGiven) {
  const ReplaceCase& row = GetParam();
  const fs::path real = folder / "panel.cfg";
  WriteFile(real, "old");
  fs::permissions(real, static_cast<fs::perms>(0640));
  ASSERT_TRUE(SetDosAttributes(real, kAttrHidden | kAttrSystem));
  const bool extended = KeepsExtendedAttributes(folder.path());
  const fs::path named = row.throughLink ? folder / "link.cfg" : real;
  if (row.throughLink) {
    fs::create_symlink("panel.cfg", named);
  }

  PendingFile replacement(named, "new", row.options);
  ASSERT_TRUE(replacement.Written());
  EXPECT_EQ(ReadFile(real), "old");  // nothing changes before Commit
  ASSERT_TRUE(replacement.Commit());

  const fs::path written = row.linkStays ? real : named;
  EXPECT_EQ(ReadFile(written), "new");
  EXPECT_EQ(fs::is_symlink(named), row.linkStays);
  if (row.throughLink && !row.linkStays) {
    EXPECT_EQ(ReadFile(real), "old");  // the file the link named is never written through
  }
  if (!row.throughLink || row.linkStays) {
    EXPECT_EQ(PermissionsOf(written), 0640u);
    const std::uint32_t kept = row.attributesKept && extended ? kAttrHidden | kAttrSystem : kAttrArchive;
    EXPECT_EQ(GetDosAttributes(written), kept);
  }
  EXPECT_EQ(NamesIn(folder.path()).size(), row.throughLink ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Options, PendingFileReplaces,
    testing::Values(ReplaceCase{"KeepsModeAndAttributes", {}, false, false, true},
                    ReplaceCase{"KeepsModeWithoutAttributes", {.keepAttributes = false}, false, false, false},
                    ReplaceCase{"ReplacesALink", {}, true, false, true},
                    ReplaceCase{"FollowsALink", {.followLinks = true}, true, true, true},
                    ReplaceCase{"SuffixedKeepsMode",
                                {.temporaryName = TemporaryName::kSuffixed, .newFileMode = 0600},
                                false,
                                false,
                                true}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.label); });

struct NewFileCase {
  const char* label;
  PendingFileOptions options;
  const char* temporaryStart;  // how the file waiting beside the target is named: this, then six
                               // letters or digits
};

bool IsTemporaryName(std::string_view name, std::string_view start) {
  const std::string_view random = name.substr(std::min(name.size(), start.size()));
  return name.starts_with(start) && random.size() == 6 &&
         std::all_of(random.begin(), random.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

using PendingFileCreates = InTempFolder<NewFileCase>;

TEST_P(PendingFileCreates, WithTheModeAndTemporaryNameGiven) {
  const NewFileCase& row = GetParam();
  const fs::path target = folder / "user.reg";
  PendingFile created(target, "new", row.options);
  ASSERT_TRUE(created.Written());
  const std::vector<std::string> waiting = NamesIn(folder.path());
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_TRUE(IsTemporaryName(waiting[0], row.temporaryStart)) << waiting[0];
  ASSERT_TRUE(created.Commit());
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(PermissionsOf(target), row.options.newFileMode.value_or(NewFileMode()));
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"user.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    Options, PendingFileCreates,
    testing::Values(NewFileCase{"HiddenWithTheUmask", {}, ".user.reg."},
                    NewFileCase{"SuffixedPrivate",
                                {.temporaryName = TemporaryName::kSuffixed, .newFileMode = 0600},
                                "user.reg.tmp-"},
                    NewFileCase{"WorkFileUnflushed",
                                {.temporaryName = TemporaryName::kWorkFile,
                                 .keepMode = false,
                                 .keepAttributes = false,
                                 .flush = false},
                                ".avimor-"}),
    [](const testing::TestParamInfo<NewFileCase>& info) { return std::string(info.param.label); });

TEST(PendingFile, NotCommittedLeavesTheOldFileAndNothingBeside) {
  TempDir folder;
  WriteFile(folder / "panel.cfg", "old");
  { PendingFile abandoned(folder / "panel.cfg", "new"); }
  EXPECT_EQ(ReadFile(folder / "panel.cfg"), "old");
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"panel.cfg"});
}

// Writes a megabyte where the file size limit allows only 4 KiB, as on a full disk; run in a
// child process, which keeps the limit.
bool CommitWithFullDisk(const fs::path& file, PendingFileOptions options) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4096, 4096};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    return true;
  }
  PendingFile replacement(file, std::string(1 << 20, 'a'), options);
  return replacement.Written() || replacement.Commit();
}

TEST(PendingFile, AFailedWriteLeavesTheOldFile) {
  for (const PendingFileOptions& options :
       {PendingFileOptions{},
        PendingFileOptions{.temporaryName = TemporaryName::kSuffixed, .newFileMode = 0600}}) {
    TempDir folder;
    WriteFile(folder / "panel.cfg", "old");
    EXPECT_EXIT(std::_Exit(CommitWithFullDisk(folder / "panel.cfg", options) ? 0 : 1),
                ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(ReadFile(folder / "panel.cfg"), "old");
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"panel.cfg"});
  }
}

TEST(PendingFile, AMissingFolderIsNotWritten) {
  TempDir folder;
  PendingFile nowhere(folder / "missing" / "panel.cfg", "new");
  EXPECT_FALSE(nowhere.Written());
  EXPECT_FALSE(nowhere.Commit());
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
}  // namespace avimor::platform
