#include "platform/files/files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr char kDosAttrib[] = "user.DOSATTRIB";

std::optional<std::string> RawDosAttrib(const fs::path& file) {
  char value[256];
  const ssize_t size = lgetxattr(file.c_str(), kDosAttrib, value, sizeof value);
  if (size < 0) {
    return std::nullopt;
  }
  return std::string(value, static_cast<std::size_t>(size));
}

mode_t ModeOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(lstat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

// The names of a folder in the order the file system gives them.
std::vector<std::string> RawListing(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* entry = dir ? readdir(dir) : nullptr) {
    if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..") {
      names.emplace_back(entry->d_name);
    }
  }
  if (dir) {
    closedir(dir);
  }
  return names;
}

// A temporary folder, and whether its file system keeps user extended attributes; where it does
// not, hidden, system and archive cannot be stored and the tests expect them to be dropped.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path probe = folder / "probe";
    WriteFile(probe, "");
    hasExtendedAttributes = lsetxattr(probe.c_str(), "user.avimor-probe", "1", 1, 0) == 0;
    fs::remove(probe);
  }

  // What GetDosAttributes gives for a file after `attributes` were set.
  std::uint32_t Kept(std::uint32_t attributes) const {
    return hasExtendedAttributes ? attributes : (attributes & kAttrReadOnly) | kAttrArchive;
  }

  TempDir folder;
  bool hasExtendedAttributes = false;
};

TEST_F(FilesTest, ListFolderGivesEveryEntryInFileSystemOrder) {
  WriteFile(folder / "a.cfg", "12345");
  ASSERT_TRUE(SetModified(folder / "a.cfg", 946684800));
  fs::create_directory(folder / "model");
  fs::create_directory_symlink(folder / "model", folder / "model-link");
  fs::create_symlink(folder / "a.cfg", folder / "cfg-link");
  WriteFile(folder / "ro.txt", "x");
  ASSERT_TRUE(SetDosAttributes(folder / "ro.txt", kAttrReadOnly | kAttrHidden | kAttrArchive));

  const std::optional<std::vector<FolderEntry>> entries = ListFolder(folder.path());
  ASSERT_TRUE(entries);
  std::vector<std::string> names;
  std::map<std::string, FolderEntry> byName;
  for (const FolderEntry& entry : *entries) {
    names.push_back(entry.name);
    byName[entry.name] = entry;
  }
  EXPECT_EQ(names, RawListing(folder.path()));
  ASSERT_EQ(byName.size(), 5u);

  const FolderEntry& file = byName["a.cfg"];
  EXPECT_FALSE(file.isFolder);
  EXPECT_FALSE(file.isLink);
  EXPECT_EQ(file.size, 5u);
  EXPECT_EQ(file.modified, 946684800);
  EXPECT_EQ(file.attributes, kAttrArchive);

  const FolderEntry& model = byName["model"];
  EXPECT_TRUE(model.isFolder);
  EXPECT_FALSE(model.isLink);
  EXPECT_EQ(model.attributes, kAttrDirectory);

  for (const char* link : {"model-link", "cfg-link"}) {
    EXPECT_FALSE(byName[link].isFolder) << link;
    EXPECT_TRUE(byName[link].isLink) << link;
    EXPECT_EQ(byName[link].attributes & kAttrDirectory, 0u) << link;
  }
  EXPECT_EQ(byName["ro.txt"].attributes, Kept(kAttrReadOnly | kAttrHidden | kAttrArchive));
}

TEST_F(FilesTest, ListFolderGivesNothingForWhatCannotBeListed) {
  WriteFile(folder / "file", "");
  EXPECT_FALSE(ListFolder(folder / "missing"));
  EXPECT_FALSE(ListFolder(folder / "file"));
  fs::create_directory(folder / "empty");
  const std::optional<std::vector<FolderEntry>> empty = ListFolder(folder / "empty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

struct AttributeCase {
  const char* name;
  std::uint32_t set;
  std::uint32_t expected;
};

class DosAttributeTest : public FilesTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(DosAttributeTest, RoundTripsOnAFileAndBack) {
  const AttributeCase& row = GetParam();
  const fs::path file = folder / "file.cfg";
  WriteFile(file, "x");
  ASSERT_TRUE(SetDosAttributes(file, row.set));
  EXPECT_EQ(GetDosAttributes(file), Kept(row.expected));
  EXPECT_EQ(IsReadOnly(file), (row.expected & kAttrReadOnly) != 0);

  // Back to a plain file, as Wine leaves one: writable and without the extended attribute.
  ASSERT_TRUE(SetDosAttributes(file, kAttrArchive));
  EXPECT_EQ(GetDosAttributes(file), kAttrArchive);
  EXPECT_NE(ModeOf(file) & S_IWUSR, 0u);
  EXPECT_FALSE(RawDosAttrib(file));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DosAttributeTest,
    ::testing::Values(AttributeCase{"Archive", kAttrArchive, kAttrArchive}, AttributeCase{"None", 0, 0},
                      AttributeCase{"ReadOnly", kAttrReadOnly | kAttrArchive, kAttrReadOnly | kAttrArchive},
                      AttributeCase{"ReadOnlyAlone", kAttrReadOnly, kAttrReadOnly},
                      AttributeCase{"Hidden", kAttrHidden, kAttrHidden},
                      AttributeCase{"System", kAttrSystem | kAttrArchive, kAttrSystem | kAttrArchive},
                      AttributeCase{"All", kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive,
                                    kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive},
                      AttributeCase{"DirectoryBitOnAFile", kAttrDirectory | kAttrArchive, kAttrArchive}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return info.param.name; });

TEST_F(FilesTest, ReadOnlyClearsEveryWriteBitAndClearingItFollowsTheUmask) {
  const fs::path file = folder / "file.cfg";
  WriteFile(file, "x");
  const mode_t previous = umask(002);
  fs::permissions(file, static_cast<fs::perms>(0664));
  ASSERT_TRUE(SetDosAttributes(file, kAttrReadOnly));
  EXPECT_EQ(ModeOf(file), 0444u);
  ASSERT_TRUE(SetDosAttributes(file, 0));
  EXPECT_EQ(ModeOf(file), 0664u);

  umask(022);
  ASSERT_TRUE(SetDosAttributes(file, kAttrReadOnly));
  ASSERT_TRUE(SetDosAttributes(file, 0));
  EXPECT_EQ(ModeOf(file), 0644u);
  umask(previous);
}

TEST_F(FilesTest, WritesTheValueAsWineDoes) {
  if (!hasExtendedAttributes) {
    GTEST_SKIP() << "the temporary folder's file system keeps no extended attributes";
  }
  const fs::path file = folder / "file.cfg";
  WriteFile(file, "x");
  ASSERT_TRUE(SetDosAttributes(file, kAttrHidden | kAttrSystem));
  EXPECT_EQ(RawDosAttrib(file), "0x6");
  ASSERT_TRUE(SetDosAttributes(file, kAttrReadOnly | kAttrHidden | kAttrArchive));
  EXPECT_EQ(RawDosAttrib(file), "0x22");
  ASSERT_TRUE(SetDosAttributes(file, 0));
  EXPECT_EQ(RawDosAttrib(file), "0x0");
}

struct StoredValueCase {
  const char* name;
  std::string value;
  std::uint32_t expected;
};

class StoredValueTest : public FilesTest, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValueTest, ReadsWhatWineAndSambaWrite) {
  if (!hasExtendedAttributes) {
    GTEST_SKIP() << "the temporary folder's file system keeps no extended attributes";
  }
  const StoredValueCase& row = GetParam();
  const fs::path file = folder / "file.cfg";
  WriteFile(file, "x");
  ASSERT_EQ(lsetxattr(file.c_str(), kDosAttrib, row.value.data(), row.value.size(), 0), 0);
  EXPECT_EQ(GetDosAttributes(file), row.expected);
}

// Samba 4 ends the text with a NUL and adds a binary record (version, valid flags, attributes,
// times); its bytes here are only an example of such a tail.
constexpr char kSambaBytes[] = "0x22\0\4\0\4\0\0\0\x11\0\0\0\x22\0\0\0";
const std::string kSambaValue(kSambaBytes, sizeof kSambaBytes - 1);

INSTANTIATE_TEST_SUITE_P(
    Files, StoredValueTest,
    ::testing::Values(StoredValueCase{"WineHidden", "0x2", kAttrHidden},
                      StoredValueCase{"WineHiddenAndSystem", "0x6", kAttrHidden | kAttrSystem},
                      StoredValueCase{"SambaWithBinaryTail", kSambaValue, kAttrHidden | kAttrArchive},
                      StoredValueCase{"CapitalHexDigits", "0x2A", kAttrHidden | kAttrArchive},
                      StoredValueCase{"ReadOnlyBitComesFromThePermissions", "0x1", 0},
                      StoredValueCase{"NotUnderstood", "hidden", kAttrArchive},
                      StoredValueCase{"NoDigits", "0x", kAttrArchive},
                      StoredValueCase{"TrailingText", "0x2 ", kAttrArchive}),
    [](const ::testing::TestParamInfo<StoredValueCase>& info) { return info.param.name; });

TEST_F(FilesTest, FoldersAreNeverMadeReadOnly) {
  const fs::path model = folder / "model";
  fs::create_directory(model);
  EXPECT_EQ(GetDosAttributes(model), kAttrDirectory);
  ASSERT_TRUE(SetDosAttributes(model, kAttrDirectory | kAttrReadOnly | kAttrHidden));
  EXPECT_NE(ModeOf(model) & S_IWUSR, 0u);
  EXPECT_EQ(GetDosAttributes(model),
            kAttrDirectory | (hasExtendedAttributes ? std::uint32_t{kAttrHidden} : 0u));
}

TEST_F(FilesTest, AttributesOfALinkAreItsOwnAndAreNeverSetThroughIt) {
  WriteFile(folder / "target.cfg", "x");
  ASSERT_TRUE(SetDosAttributes(folder / "target.cfg", kAttrReadOnly | kAttrArchive));
  fs::create_symlink(folder / "target.cfg", folder / "link.cfg");
  fs::create_directory_symlink(folder.path(), folder / "folder-link");

  EXPECT_EQ(GetDosAttributes(folder / "link.cfg"), kAttrArchive);
  EXPECT_EQ(GetDosAttributes(folder / "folder-link"), kAttrArchive);
  EXPECT_FALSE(SetDosAttributes(folder / "link.cfg", kAttrArchive));
  EXPECT_TRUE(IsReadOnly(folder / "target.cfg"));
}

TEST_F(FilesTest, AttributesOfAMissingFile) {
  EXPECT_FALSE(GetDosAttributes(folder / "missing"));
  EXPECT_FALSE(SetDosAttributes(folder / "missing", kAttrArchive));
  EXPECT_FALSE(IsReadOnly(folder / "missing"));
}

struct TextCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

std::vector<std::string> ReadAllLines(const fs::path& file) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(file));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) {
    lines.push_back(line);
  }
  return lines;
}

class TextModeTest : public FilesTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextModeTest, ReadsLinesAsWindowsTextMode) {
  WriteFile(folder / "file.cfg", GetParam().bytes);
  EXPECT_EQ(ReadAllLines(folder / "file.cfg"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextModeTest,
    ::testing::Values(
        TextCase{"CrLf", "[fltsim.0]\r\ntitle=Cessna\r\n", {"[fltsim.0]", "title=Cessna"}},
        TextCase{"Lf", "a\nb\n", {"a", "b"}}, TextCase{"Mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        TextCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
        TextCase{"EmptyLines", "\r\n\r\na\r\n\r\n", {"", "", "a", ""}},
        TextCase{"OnlyALineEnd", "\r\n", {""}}, TextCase{"LoneCrStays", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        TextCase{"CrBeforeCrLfStays", "a\r\r\n", {"a\r"}},
        TextCase{"BytesKept", std::string("t\xe9st=\x80\0x\r\n", 10), {std::string("t\xe9st=\x80\0x", 8)}},
        TextCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

class LongLineTest : public FilesTest, public ::testing::WithParamInterface<std::size_t> {};

// Lengths around the sizes a reader might buffer, so that a line end falls across every edge.
TEST_P(LongLineTest, LinesHaveAnyLength) {
  const std::string longLine(GetParam(), 'a');
  WriteFile(folder / "file.cfg", longLine + "\r\nb\r\n" + longLine);
  EXPECT_EQ(ReadAllLines(folder / "file.cfg"), (std::vector<std::string>{longLine, "b", longLine}));
}

INSTANTIATE_TEST_SUITE_P(Files, LongLineTest,
                         ::testing::Values(4095, 4096, 8191, 65535, 65536, 65537, 1 << 20));

TEST_F(FilesTest, TextReaderOpensFilesOnly) {
  TextReader reader;
  EXPECT_FALSE(reader.Open(folder / "missing"));
  EXPECT_FALSE(reader.Open(folder.path()));
  EXPECT_FALSE(reader.IsOpen());
  std::string line = "left over";
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(line, "");
}

TEST_F(FilesTest, TextReaderStartsAfreshOnTheNextFile) {
  WriteFile(folder / "first.cfg", "one\r\ntwo\r\n");
  WriteFile(folder / "second.cfg", "three\r\n");
  TextReader reader;
  std::string line;
  ASSERT_TRUE(reader.Open(folder / "first.cfg"));
  ASSERT_TRUE(reader.ReadLine(line));
  ASSERT_TRUE(reader.Open(folder / "second.cfg"));
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "three");
  EXPECT_FALSE(reader.ReadLine(line));
  reader.Close();
  EXPECT_FALSE(reader.IsOpen());
}

TEST(TextReader, AFailingReadThrowsWithTheFileName) {
  // Reading the process's own memory at address 0 opens fine and then fails with EIO.
  TextReader reader;
  ASSERT_TRUE(reader.Open("/proc/self/mem"));
  std::string line;
  try {
    reader.ReadLine(line);
    ADD_FAILURE() << "no FileError";
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(), "A read error occurred while reading /proc/self/mem.");
  }
}

// A file opened through its held folder reads as one opened by its whole path, a held folder that
// cannot be opened still reaches its files by the whole path, and a read that fails names it.
TEST_F(FilesTest, TextReaderOpensFilesInAHeldFolder) {
  WriteFile(folder / "Cub" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\n");
  fs::create_directories(folder / "Cub" / "folder.cfg");
  const HeldFolder held(folder.path());
  ASSERT_GE(held.Descriptor(), 0);
  TextReader reader;
  ASSERT_TRUE(reader.Open(held, "Cub/aircraft.cfg"));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "title=Piper Cub");
  EXPECT_FALSE(reader.Open(held, "Cub/missing.cfg"));
  EXPECT_FALSE(reader.Open(held, "Cub/folder.cfg"));

  WriteFile(folder / "plain", "");
  EXPECT_LT(HeldFolder(folder / "plain").Descriptor(), 0);
  // A folder that may be passed through but not listed cannot be held open (but by root); its
  // files open all the same.
  WriteFile(folder / "PassOnly" / "aircraft.cfg", "title=Passed\r\n");
  fs::permissions(folder / "PassOnly", fs::perms::owner_exec);
  {
    const HeldFolder passOnly(folder / "PassOnly");
    ASSERT_TRUE(reader.Open(passOnly, "aircraft.cfg"));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "title=Passed");
  }
  fs::permissions(folder / "PassOnly", fs::perms::owner_all);

  fs::create_symlink("/proc/self/mem", folder / "Cub" / "mem.cfg");
  ASSERT_TRUE(reader.Open(held, "Cub/mem.cfg"));
  try {
    reader.ReadLine(line);
    ADD_FAILURE() << "no FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "A read error occurred while reading " + (folder / "Cub" / "mem.cfg").string() + ".");
  }
}

TEST_F(FilesTest, WriteTextFileWritesCrLf) {
  const fs::path file = folder / "panel.cfg";
  WriteFile(file, "an older and much longer text\r\n");
  ASSERT_TRUE(WriteTextFile(file, {"[fltsim]", "", "alias=Cessna\\panel", "two\nlines"}));
  EXPECT_EQ(ReadFile(file), "[fltsim]\r\n\r\nalias=Cessna\\panel\r\ntwo\r\nlines\r\n");
  ASSERT_TRUE(WriteTextFile(folder / "new.cfg", {}));
  EXPECT_EQ(ReadFile(folder / "new.cfg"), "");
  EXPECT_EQ(RawListing(folder.path()).size(), 2u);
}

TEST_F(FilesTest, WriteTextFileKeepsPermissionsAndAttributes) {
  const fs::path file = folder / "panel.cfg";
  WriteFile(file, "old\r\n");
  fs::permissions(file, static_cast<fs::perms>(0640));
  ASSERT_TRUE(SetDosAttributes(file, kAttrHidden | kAttrSystem));
  ASSERT_TRUE(WriteTextFile(file, {"new"}));
  EXPECT_EQ(ReadFile(file), "new\r\n");
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(GetDosAttributes(file), Kept(kAttrHidden | kAttrSystem));
}

TEST_F(FilesTest, WriteTextFileWritesThroughALink) {
  WriteFile(folder / "real.cfg", "old\r\n");
  fs::create_symlink("real.cfg", folder / "link.cfg");
  ASSERT_TRUE(WriteTextFile(folder / "link.cfg", {"new"}));
  EXPECT_TRUE(fs::is_symlink(folder / "link.cfg"));
  EXPECT_EQ(ReadFile(folder / "real.cfg"), "new\r\n");
}

// A link to a link in another folder, and a link made before the file it names: the write goes to
// the file at the end of the links, made there when missing, and every link stays.
TEST_F(FilesTest, WriteTextFileFollowsEveryLevelOfLinksAndMakesTheFileADanglingLinkNames) {
  fs::create_directories(folder / "dotfiles" / "links");
  fs::create_symlink("dotfiles/links/current.cfg", folder / "panel.cfg");
  fs::create_symlink("../panel-real.cfg", folder / "dotfiles" / "links" / "current.cfg");
  ASSERT_TRUE(WriteTextFile(folder / "panel.cfg", {"new"}));
  EXPECT_TRUE(fs::is_symlink(folder / "panel.cfg"));
  EXPECT_TRUE(fs::is_symlink(folder / "dotfiles" / "links" / "current.cfg"));
  EXPECT_EQ(ReadFile(folder / "dotfiles" / "panel-real.cfg"), "new\r\n");
}

TEST_F(FilesTest, WriteTextFileRefusesReadOnlyFilesAndFolders) {
  const fs::path file = folder / "panel.cfg";
  WriteFile(file, "old\r\n");
  ASSERT_TRUE(SetDosAttributes(file, kAttrReadOnly | kAttrArchive));
  EXPECT_FALSE(WriteTextFile(file, {"new"}));
  EXPECT_EQ(ReadFile(file), "old\r\n");
  fs::create_directory(folder / "panel");
  EXPECT_FALSE(WriteTextFile(folder / "panel", {"new"}));
  EXPECT_TRUE(fs::is_directory(folder / "panel"));
  EXPECT_FALSE(WriteTextFile(folder / "missing" / "panel.cfg", {"new"}));
}

// Writes a megabyte where the file size limit allows only 4 KiB, as on a full disk; run in a
// child process, which keeps the limit.
bool WriteWithFullDisk(const fs::path& file) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4096, 4096};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0 && WriteTextFile(file, {std::string(1 << 20, 'a')});
}

TEST_F(FilesTest, WriteTextFileOnAFullDiskLeavesTheOldFile) {
  const fs::path file = folder / "panel.cfg";
  WriteFile(file, "old\r\n");
  EXPECT_EXIT(std::_Exit(WriteWithFullDisk(file) ? 0 : 1), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ReadFile(file), "old\r\n");
  EXPECT_EQ(RawListing(folder.path()), std::vector<std::string>{"panel.cfg"});
}

TEST_F(FilesTest, DeleteFileRefusesAReadOnlyFileEvenForRoot) {
  const fs::path file = folder / "model.mdl";
  WriteFile(file, "x");
  ASSERT_TRUE(SetDosAttributes(file, kAttrReadOnly | kAttrArchive));
  EXPECT_FALSE(DeleteFile(file));
  EXPECT_TRUE(fs::exists(file));
  ASSERT_TRUE(SetDosAttributes(file, kAttrArchive));
  EXPECT_TRUE(DeleteFile(file));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(DeleteFile(file));
}

TEST_F(FilesTest, DeleteFileRemovesALinkAndNeverItsTarget) {
  WriteFile(folder / "target.cfg", "keep");
  ASSERT_TRUE(SetDosAttributes(folder / "target.cfg", kAttrReadOnly | kAttrArchive));
  WriteFile(folder / "target-folder" / "inside.cfg", "keep");
  fs::create_symlink(folder / "target.cfg", folder / "file-link");
  fs::create_directory_symlink(folder / "target-folder", folder / "folder-link");

  EXPECT_TRUE(DeleteFile(folder / "file-link"));
  EXPECT_TRUE(DeleteFile(folder / "folder-link"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "file-link")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "folder-link")));
  EXPECT_EQ(ReadFile(folder / "target.cfg"), "keep");
  EXPECT_EQ(ReadFile(folder / "target-folder" / "inside.cfg"), "keep");
}

TEST_F(FilesTest, DeleteFileRefusesAFolder) {
  fs::create_directory(folder / "model");
  EXPECT_FALSE(DeleteFile(folder / "model"));
  EXPECT_TRUE(fs::is_directory(folder / "model"));
}

TEST_F(FilesTest, RenamePathNeverReplaces) {
  WriteFile(folder / "panel.cfg", "new");
  WriteFile(folder / "panel.bak", "old");
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  EXPECT_FALSE(RenamePath(folder / "panel.cfg", folder / "panel.bak"));
  EXPECT_FALSE(RenamePath(folder / "panel.cfg", folder / "dangling"));
  EXPECT_EQ(ReadFile(folder / "panel.cfg"), "new");
  EXPECT_EQ(ReadFile(folder / "panel.bak"), "old");

  EXPECT_TRUE(RenamePath(folder / "panel.bak", folder / "panel.old"));
  EXPECT_EQ(ReadFile(folder / "panel.old"), "old");
  EXPECT_FALSE(fs::exists(folder / "panel.bak"));
  EXPECT_FALSE(RenamePath(folder / "panel.bak", folder / "panel.two"));

  WriteFile(folder / "Cessna" / "aircraft.cfg", "x");
  EXPECT_TRUE(RenamePath(folder / "Cessna", folder / "Cessna 172"));
  EXPECT_EQ(ReadFile(folder / "Cessna 172" / "aircraft.cfg"), "x");
}

TEST_F(FilesTest, RemoveFolderRemovesOnlyAnEmptyRealFolder) {
  WriteFile(folder / "full" / "file", "x");
  fs::create_directory(folder / "empty");
  fs::create_directory_symlink(folder / "empty", folder / "link");
  WriteFile(folder / "file", "x");

  EXPECT_FALSE(RemoveFolder(folder / "full"));
  EXPECT_TRUE(fs::exists(folder / "full" / "file"));
  EXPECT_FALSE(RemoveFolder(folder / "link"));
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_FALSE(RemoveFolder(folder / "file"));
  EXPECT_TRUE(RemoveFolder(folder / "empty"));
  EXPECT_FALSE(fs::exists(folder / "empty"));
}

// What WhatBlocksRemoval foresees for each kind of item, and what the removal itself then does.
struct RemovalCase {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;  // makes the item, gives its path
  RemovalBlock expected;
  friend void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }
};

class RemovalTest : public FilesTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, ForeseesWhetherTheRemovalWorks) {
  const fs::path item = GetParam().make(folder.path());
  EXPECT_EQ(WhatBlocksRemoval(item), GetParam().expected);
  const bool isFolder = fs::is_directory(fs::symlink_status(item));
  EXPECT_EQ(isFolder ? RemoveFolder(item) : DeleteFile(item), GetParam().expected == RemovalBlock::kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RemovalTest,
    ::testing::Values(RemovalCase{"WritableFile",
                                  [](const fs::path& folder) {
                                    WriteFile(folder / "a.cfg", "x");
                                    return folder / "a.cfg";
                                  },
                                  RemovalBlock::kNone},
                      RemovalCase{"ReadOnlyFile",
                                  [](const fs::path& folder) {
                                    WriteFile(folder / "model" / "a.mdl", "x");
                                    EXPECT_TRUE(SetDosAttributes(folder / "model" / "a.mdl", kAttrReadOnly));
                                    return folder / "model" / "a.mdl";
                                  },
                                  RemovalBlock::kReadOnly},
                      RemovalCase{"LinkToAReadOnlyFile",
                                  [](const fs::path& folder) {
                                    WriteFile(folder / "target.cfg", "x");
                                    EXPECT_TRUE(SetDosAttributes(folder / "target.cfg", kAttrReadOnly));
                                    fs::create_symlink(folder / "target.cfg", folder / "link");
                                    return folder / "link";
                                  },
                                  RemovalBlock::kNone},
                      RemovalCase{"FolderAskedToBeReadOnly",
                                  [](const fs::path& folder) {
                                    fs::create_directory(folder / "texture");
                                    SetDosAttributes(folder / "texture", kAttrReadOnly);
                                    return folder / "texture";
                                  },
                                  RemovalBlock::kNone},
                      RemovalCase{"Missing", [](const fs::path& folder) { return folder / "gone.cfg"; },
                                  RemovalBlock::kMissing}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST_F(FilesTest, MakeFolderPathMakesEveryMissingFolder) {
  EXPECT_TRUE(MakeFolderPath(folder / "a" / "b" / "c"));
  EXPECT_TRUE(fs::is_directory(folder / "a" / "b" / "c"));
  EXPECT_TRUE(MakeFolderPath(folder / "a" / "b"));
  WriteFile(folder / "file", "x");
  EXPECT_FALSE(MakeFolderPath(folder / "file"));
  EXPECT_FALSE(MakeFolderPath(folder / "file" / "sub"));
}

TEST_F(FilesTest, SetModifiedAndSyncPath) {
  WriteFile(folder / "file", "x");
  EXPECT_TRUE(SetModified(folder / "file", 1000000000));
  struct stat status {};
  ASSERT_EQ(stat((folder / "file").c_str(), &status), 0);
  EXPECT_EQ(status.st_mtime, 1000000000);
  EXPECT_FALSE(SetModified(folder / "missing", 1000000000));
  EXPECT_TRUE(SyncPath(folder / "file"));
  EXPECT_TRUE(SyncPath(folder.path()));
  EXPECT_FALSE(SyncPath(folder / "missing"));
}

}  // namespace
}  // namespace avimor::platform
