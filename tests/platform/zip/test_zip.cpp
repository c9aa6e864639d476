// The zip kit against other zip tools: what it writes, what it reads, and what it refuses.
#include "platform/zip/zip.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <type_traits>

#include "platform/files/files.h"
#include "tests/support/fixtures.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;
using avimor::test::CraftedEntry;
using avimor::test::ReadFile;
using avimor::test::RunProgram;
using avimor::test::WriteFile;

namespace avimor::platform {
namespace {

static_assert(std::is_base_of_v<FileError, ZipError>, "zip failures end a command like file failures");

constexpr const char* kFolder = "<folder>";
constexpr const char* kCfg = "[fltsim.0]\r\ntitle=Cessna 172\r\n";
constexpr std::uint32_t kUnixLink = 0120777u << 16;

using Tree = std::map<std::string, std::string>;

// File contents as trees hold them: short ones as they are, long ones by size and hash, so that a
// failing comparison stays readable.
std::string Content(const std::string& bytes) {
  if (bytes.size() <= 64) {
    return bytes;
  }
  return "<" + std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>()(bytes)) +
         ">";
}

// Cases print as their label.
template <typename Case>
requires requires(const Case& row) {
  row.label;
}
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.label;
}

// Every file and folder below `root`, relative with "/", mapped to the file's bytes or kFolder.
Tree TreeOf(const fs::path& root) {
  Tree tree;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it);
       it.increment(error)) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    tree[relative] = it->is_symlink()     ? "<link>"
                     : it->is_directory() ? kFolder
                                          : Content(ReadFile(it->path()));
  }
  return tree;
}

// The tree that unpacking these entries (Windows names) must give: the entries and their folders.
Tree TreeFromEntries(const Tree& entries) {
  Tree tree;
  for (const auto& [name, content] : entries) {
    std::string generic = name;
    std::replace(generic.begin(), generic.end(), '\\', '/');
    tree[generic] = content == kFolder ? content : Content(content);
    for (fs::path folder = fs::path(generic).parent_path(); !folder.empty(); folder = folder.parent_path()) {
      tree[folder.generic_string()] = kFolder;
    }
  }
  return tree;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (auto& byte : bytes) {
    byte = static_cast<char>(generator() & 0xFF);
  }
  return bytes;
}

fs::path HostPath(const fs::path& base, std::string windowsName) {
  std::replace(windowsName.begin(), windowsName.end(), '\\', '/');
  return base / windowsName;
}

std::time_t ModifiedOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mtime;
}

// Adds a folder the way Mothball does: its files first, then each subfolder's entry followed by
// what the subfolder holds.
void AddFolder(ZipArchive& zip, const fs::path& base, const std::string& folder) {
  std::vector<std::string> subfolders;
  for (const auto& item : fs::directory_iterator(HostPath(base, folder))) {
    const std::string name = folder + "\\" + item.path().filename().string();
    if (item.is_directory()) {
      subfolders.push_back(name);
    } else {
      EXPECT_TRUE(zip.AddZipEntry(base, name)) << name;
    }
  }
  for (const auto& subfolder : subfolders) {
    EXPECT_TRUE(zip.AddZipEntry(base, subfolder)) << subfolder;
    AddFolder(zip, base, subfolder);
  }
}

Tree ListedEntries(ZipArchive& zip) {
  Tree listed;
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    const ZipEntryInfo info = zip.ZipEntry(i);
    listed[info.name] =
        info.isFolder ? kFolder : Content(zip.ReadZipEntry(i, 1 << 24).value_or("<unreadable>"));
  }
  return listed;
}

std::string ModelBytes() {
  return RandomBytes(30000, 7);
}

// A small aircraft folder as other tools would find it on disk.
void MakeSmallAircraft(const fs::path& root) {
  WriteFile(root / "Cessna/aircraft.cfg", kCfg);
  WriteFile(root / "Cessna/model/m.mdl", ModelBytes());
  fs::create_directories(root / "Cessna/texture");
}

const Tree kSmallAircraftEntries = {{"Cessna", kFolder},
                                    {"Cessna\\aircraft.cfg", kCfg},
                                    {"Cessna\\model", kFolder},
                                    {"Cessna\\model\\m.mdl", Content(ModelBytes())},
                                    {"Cessna\\texture", kFolder}};

class ZipTest : public ::testing::Test {
 protected:
  fs::path Path(std::string_view name) const { return temp / name; }

  avimor::test::TempDir temp;
  ZipArchive zip;
};

TEST_F(ZipTest, WhatItWritesPassesUnzipAndPythonWithNamesAttributesAndTimes) {
  const fs::path source = Path("source");
  MakeSmallAircraft(source);
  WriteFile(source / "Cessna/panel/panel.cfg", std::string(50000, 'p'));
  ASSERT_TRUE(SetModified(source / "Cessna/aircraft.cfg", 1000000001));
  ASSERT_TRUE(SetDosAttributes(source / "Cessna/aircraft.cfg", kAttrReadOnly | kAttrArchive));
  ASSERT_TRUE(SetDosAttributes(source / "Cessna/model/m.mdl", kAttrHidden));
  const fs::path archive = Path("Cessna.zip");

  zip.OpenZip(archive, ZipMode::New);
  AddFolder(zip, source, "Cessna");
  zip.SetZipComment("Avimor mothballed aircraft archive.");
  zip.CloseZip();
  EXPECT_FALSE(zip.IsOpen());

  EXPECT_EQ(RunProgram({"unzip", "-tq", archive.string()}).status, 0);
  const auto python = avimor::test::ReadWithPython(archive);
  EXPECT_TRUE(python.crcsGood);
  EXPECT_EQ(python.comment, "Avimor mothballed aircraft archive.");
  std::set<std::string> names;
  for (const auto& entry : python.entries) {
    names.insert(entry.name);
    SCOPED_TRACE(entry.name);
    const fs::path host = source / fs::path(entry.name).lexically_normal();
    const bool isFolder = fs::is_directory(host);
    EXPECT_EQ(entry.name.back() == '/', isFolder);
    if (isFolder) {
      EXPECT_EQ(entry.size, 0u);
    }
    EXPECT_EQ(entry.createSystem, 0);
    EXPECT_EQ(entry.externalAttributes, *GetDosAttributes(host) & 0xFF);
    EXPECT_EQ((entry.externalAttributes & kAttrDirectory) != 0, isFolder);
    const std::time_t modified = ModifiedOf(host);
    std::tm local{};
    localtime_r(&modified, &local);
    EXPECT_EQ(std::vector({entry.year, entry.month, entry.day, entry.hour, entry.minute, entry.second}),
              std::vector({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec & ~1}));
  }
  EXPECT_EQ(names, (std::set<std::string>{"Cessna/aircraft.cfg", "Cessna/model/", "Cessna/model/m.mdl",
                                          "Cessna/panel/", "Cessna/panel/panel.cfg", "Cessna/texture/"}));

  ASSERT_EQ(RunProgram({"unzip", "-q", archive.string(), "-d", Path("unzipped").string()}).status, 0);
  EXPECT_EQ(TreeOf(Path("unzipped")), TreeOf(source));
}

// Info-ZIP's unzip 6.0 is left out here: it reads the names of entries made by MS-DOS in the OEM code
// page even when they carry the UTF-8 flag.
TEST_F(ZipTest, NamesBeyondAsciiAreStoredAsFlaggedUtf8) {
  WriteFile(Path("source/Café/Notes à lire.txt"), "é");
  zip.OpenZip(Path("Café.zip"), ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(Path("source"), "Café"));
  ASSERT_TRUE(zip.AddZipEntry(Path("source"), "Café\\Notes à lire.txt"));
  zip.CloseZip();

  const auto python = avimor::test::ReadWithPython(Path("Café.zip"));
  ASSERT_EQ(python.entries.size(), 2u);
  EXPECT_EQ(python.entries[0].name, "Café/");
  EXPECT_EQ(python.entries[1].name, "Café/Notes à lire.txt");
  for (const auto& entry : python.entries) {
    EXPECT_NE(entry.flagBits & 0x800, 0) << entry.name;
  }

  zip.OpenZip(Path("Café.zip"), ZipMode::Existing);
  EXPECT_EQ(ListedEntries(zip), (Tree{{"Café", kFolder}, {"Café\\Notes à lire.txt", "é"}}));
  EXPECT_TRUE(zip.ExtractZipEntry(1, Path("dest")));
  zip.CloseZip();
  EXPECT_EQ(TreeOf(Path("dest")), (Tree{{"Café", kFolder}, {"Café/Notes à lire.txt", "é"}}));
}

struct AttributeCase {
  const char* label;
  std::uint32_t attributes;
  std::time_t modified;
};

class ZipAttributeTest : public ZipTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(ZipAttributeTest, AttributesAndTimeComeBackThroughAddAndExtract) {
  const AttributeCase& row = GetParam();
  const fs::path file = Path("source/F/file.txt");
  WriteFile(file, "data");
  ASSERT_TRUE(SetModified(file, row.modified));
  ASSERT_TRUE(SetDosAttributes(file, row.attributes));
  const std::uint32_t attributes = *GetDosAttributes(file);
  ASSERT_EQ(attributes & row.attributes, row.attributes);
  const std::time_t stored = row.modified - row.modified % 2;

  zip.OpenZip(Path("F.zip"), ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(Path("source"), "F\\file.txt"));
  zip.CloseZip();
  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  const ZipEntryInfo info = zip.ZipEntry(0);
  EXPECT_EQ(info.attributes, attributes);
  EXPECT_EQ(info.modified, stored);
  ASSERT_TRUE(zip.ExtractZipEntry(0, Path("dest")));
  zip.CloseZip();

  const fs::path unpacked = Path("dest/F/file.txt");
  EXPECT_EQ(ReadFile(unpacked), "data");
  EXPECT_EQ(GetDosAttributes(unpacked), attributes);
  EXPECT_EQ(ModifiedOf(unpacked), stored);
}

INSTANTIATE_TEST_SUITE_P(Attributes, ZipAttributeTest,
                         ::testing::Values(AttributeCase{"Archive", kAttrArchive, 1000000000},
                                           AttributeCase{"ReadOnly", kAttrReadOnly, 1000000001},
                                           AttributeCase{"Hidden", kAttrHidden | kAttrArchive, 1234567891},
                                           AttributeCase{"ReadOnlyHiddenSystem",
                                                         kAttrReadOnly | kAttrHidden | kAttrSystem,
                                                         946684799}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ForeignCase {
  const char* label;
  std::function<void(const fs::path& archive, const fs::path& work)> make;
  Tree entries;  // Windows names -> bytes or kFolder
};

class ZipForeignTest : public ZipTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ZipForeignTest, ArchivesOfOtherWritersListAndUnpack) {
  const ForeignCase& row = GetParam();
  const fs::path archive = Path("foreign.zip");
  row.make(archive, Path("work"));

  zip.OpenZip(archive, ZipMode::Existing);
  EXPECT_EQ(ListedEntries(zip), row.entries);
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    EXPECT_TRUE(zip.ExtractZipEntry(i, Path("dest"))) << i;
  }
  zip.CloseZip();
  EXPECT_EQ(TreeOf(Path("dest")), TreeFromEntries(row.entries));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ZipForeignTest,
    ::testing::Values(
        ForeignCase{"InfoZip",
                    [](const fs::path& archive, const fs::path& work) {
                      MakeSmallAircraft(work);
                      ASSERT_EQ(RunProgram({"zip", "-rqX", archive.string(), "Cessna"}, {}, work).status, 0);
                    },
                    kSmallAircraftEntries},
        ForeignCase{"PythonZipfile",
                    [](const fs::path& archive, const fs::path& work) {
                      MakeSmallAircraft(work);
                      avimor::test::WritePythonZip(archive, work, "Cessna");
                    },
                    kSmallAircraftEntries},
        ForeignCase{"BackslashNames",
                    [](const fs::path& archive, const fs::path&) {
                      avimor::test::WriteCraftedZip(archive,
                                                    {CraftedEntry("Cessna\\aircraft.cfg", kCfg).Deflate(),
                                                     CraftedEntry("Cessna\\model\\m.mdl", ModelBytes())});
                    },
                    {{"Cessna\\aircraft.cfg", kCfg}, {"Cessna\\model\\m.mdl", Content(ModelBytes())}}},
        ForeignCase{"FolderAttributeWithoutSlash",
                    [](const fs::path& archive, const fs::path&) {
                      avimor::test::WriteCraftedZip(archive, {CraftedEntry("F/model").Attributes(0x10),
                                                              CraftedEntry("F/model/m.mdl", "mdl")});
                    },
                    {{"F\\model", kFolder}, {"F\\model\\m.mdl", "mdl"}}},
        ForeignCase{"Cp437Names",
                    [](const fs::path& archive, const fs::path&) {
                      avimor::test::WriteCraftedZip(archive,
                                                    {CraftedEntry("Café/aircraft.cfg", kCfg).Cp437()});
                    },
                    {{"Café\\aircraft.cfg", kCfg}}}),
    [](const auto& info) { return std::string(info.param.label); });

struct EscapeCase {
  const char* label;
  CraftedEntry entry;
  bool written;
  const char* landsAt;  // below the destination, when written
};

class ZipEscapeTest : public ZipTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(ZipEscapeTest, NothingIsWrittenOutsideTheDestination) {
  const EscapeCase& row = GetParam();
  avimor::test::WriteCraftedZip(Path("zips/a.zip"), {row.entry});
  fs::create_directories(Path("outer/inner/dest"));

  zip.OpenZip(Path("zips/a.zip"), ZipMode::Existing);
  EXPECT_EQ(zip.ExtractZipEntry(0, Path("outer/inner/dest")), row.written);
  EXPECT_TRUE(zip.IsOpen());
  zip.CloseZip();

  Tree expected = {{"inner", kFolder}, {"inner/dest", kFolder}};
  if (row.written) {
    expected.merge(TreeFromEntries({{std::string("inner/dest/") + row.landsAt, "x"}}));
  }
  EXPECT_EQ(TreeOf(Path("outer")), expected);
  EXPECT_EQ(TreeOf(Path("zips")).size(), 1u);
  EXPECT_EQ(TreeOf(temp.path()).size(), expected.size() + 3);  // outer, zips, zips/a.zip
}

INSTANTIATE_TEST_SUITE_P(
    Names, ZipEscapeTest,
    ::testing::Values(
        EscapeCase{"DotDot", CraftedEntry("..\\evil", "x"), false, ""},
        EscapeCase{"DotDotDeeper", CraftedEntry("a\\..\\..\\evil", "x"), false, ""},
        EscapeCase{"DotDotWithSlashes", CraftedEntry("a/b/../../../evil", "x"), false, ""},
        EscapeCase{"DotDotAfterDrive", CraftedEntry("C:..\\evil", "x"), false, ""},
        EscapeCase{"NothingLeft", CraftedEntry("C:\\\\", "x"), false, ""},
        EscapeCase{"SymbolicLink", CraftedEntry("link", "x").Attributes(kUnixLink, 3), false, ""},
        EscapeCase{"AbsolutePath", CraftedEntry("/abs", "x"), true, "abs"},
        EscapeCase{"DrivePath", CraftedEntry("C:\\evil", "x"), true, "evil"},
        EscapeCase{"ServerPath", CraftedEntry("\\\\server\\share\\evil", "x"), true, "server/share/evil"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ZipTest, FindsEntriesWithoutRegardToCaseAndUnpacksIntoFoldersOfAnyCase) {
  avimor::test::WriteCraftedZip(Path("Cessna.zip"), {CraftedEntry("CESSNA/").Attributes(0x10),
                                                     CraftedEntry("CESSNA/AIRCRAFT.CFG", kCfg)});
  WriteFile(Path("dest/cessna/aircraft.cfg"), "old");

  zip.OpenZip(Path("Cessna.zip"), ZipMode::Existing);
  EXPECT_EQ(zip.FindZipEntry("Cessna\\aircraft.cfg"), 1);
  EXPECT_EQ(zip.FindZipEntry("cessna/Aircraft.CFG"), 1);
  EXPECT_EQ(zip.FindZipEntry("Cessna"), 0);
  EXPECT_EQ(zip.ZipEntry(0).name, "CESSNA");
  EXPECT_EQ(zip.FindZipEntry("Piper\\aircraft.cfg"), -1);
  EXPECT_EQ(zip.FindZipEntry("Cessna\\aircraft"), -1);
  ASSERT_TRUE(zip.ExtractZipEntry(0, Path("dest")));
  ASSERT_TRUE(zip.ExtractZipEntry(1, Path("dest")));
  zip.CloseZip();

  EXPECT_EQ(TreeOf(Path("dest")), (Tree{{"cessna", kFolder}, {"cessna/aircraft.cfg", kCfg}}));
}

std::string GoodArchiveBytes(const fs::path& scratch) {
  avimor::test::WriteCraftedZip(scratch, {CraftedEntry("F/a.txt", "a"), CraftedEntry("F/b.txt", "b")});
  return ReadFile(scratch);
}

struct DamageCase {
  const char* label;
  std::function<std::optional<std::string>(std::string good)> damage;  // nothing: no file at all
};

class ZipDamagedTest : public ZipTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ZipDamagedTest, DamagedArchivesFailToOpenAndLeaveTheObjectClosed) {
  const fs::path good = Path("good.zip");
  const auto damaged = GetParam().damage(GoodArchiveBytes(good));
  const fs::path archive = Path("damaged.zip");
  if (damaged) {
    WriteFile(archive, *damaged);
  }

  try {
    zip.OpenZip(archive, ZipMode::Existing);
    ADD_FAILURE() << "opened";
  } catch (const ZipError& error) {
    EXPECT_EQ(error.Archive(), archive);
    EXPECT_NE(std::string(error.what()).find(archive.string()), std::string::npos) << error.what();
  }
  EXPECT_FALSE(zip.IsOpen());
  EXPECT_EQ(ReadFile(archive), damaged.value_or(""));

  zip.OpenZip(good, ZipMode::Existing);
  EXPECT_EQ(zip.ZipEntryCount(), 2);
}

std::size_t CentralDirectoryStart(const std::string& archive) {
  std::size_t start = 0;
  for (int i = 3; i >= 0; --i) {
    start = start << 8 | static_cast<unsigned char>(archive[archive.size() - 22 + 16 + i]);
  }
  return start;
}

INSTANTIATE_TEST_SUITE_P(
    Damage, ZipDamagedTest,
    ::testing::Values(DamageCase{"Missing", [](std::string) { return std::optional<std::string>(); }},
                      DamageCase{"Empty", [](std::string) { return std::optional<std::string>(""); }},
                      DamageCase{"NotAZip",
                                 [](std::string) {
                                   return std::optional<std::string>("[fltsim.0]\r\ntitle=x\r\n");
                                 }},
                      DamageCase{"CutShort",
                                 [](std::string good) {
                                   return std::optional<std::string>(good.substr(0, good.size() - 10));
                                 }},
                      DamageCase{"DirectoryDamaged",
                                 [](std::string good) {
                                   good[CentralDirectoryStart(good) + 46 + 7 + 2] ^=
                                       0x55;  // the second directory entry's signature
                                   return std::optional<std::string>(good);
                                 }}),
    [](const auto& info) { return std::string(info.param.label); });

struct BadDataCase {
  const char* label;
  CraftedEntry entry;
  const char* says;  // part of the message the user sees
};

class ZipBadDataTest : public ZipTest, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(ZipBadDataTest, BadDataThrowsAndReplacesNothing) {
  avimor::test::WriteCraftedZip(Path("F.zip"), {GetParam().entry});
  WriteFile(Path("dest/F/data.bin"), "old");
  const Tree before = TreeOf(Path("dest"));

  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  try {
    zip.ExtractZipEntry(0, Path("dest"));
    ADD_FAILURE() << "extracted";
  } catch (const ZipError& error) {
    EXPECT_EQ(error.Entry(), "F\\data.bin");
    EXPECT_NE(std::string(error.what()).find("F\\data.bin"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos) << error.what();
  }
  EXPECT_FALSE(zip.IsOpen());
  EXPECT_EQ(TreeOf(Path("dest")), before);

  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  EXPECT_THROW(zip.VerifyAllEntries(), ZipError);
  EXPECT_FALSE(zip.IsOpen());
  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  EXPECT_THROW(zip.ReadZipEntry(0, 1 << 24), ZipError);
  EXPECT_FALSE(zip.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Data, ZipBadDataTest,
    ::testing::Values(
        BadDataCase{"StoredByteChanged", CraftedEntry("F/data.bin", RandomBytes(5000, 2)).FlipDataByte(),
                    "checksum"},
        BadDataCase{"DeflatedByteChanged",
                    CraftedEntry("F/data.bin", std::string(20000, 'z') + RandomBytes(5000, 3))
                        .Deflate()
                        .FlipDataByte(),
                    "checksum"},
        // Stopped as soon as the data passes the declared size, not at its end as libzip would.
        BadDataCase{"MoreDataThanDeclared",
                    CraftedEntry("F/data.bin", std::string(100000, 'a')).Deflate().DeclaredSize(100),
                    "more data than the archive declares"},
        BadDataCase{"LessDataThanDeclared",
                    CraftedEntry("F/data.bin", std::string(100000, 'a')).Deflate().DeclaredSize(200000),
                    "less data than the archive declares"}),
    [](const auto& info) { return std::string(info.param.label); });

struct UnreadableCase {
  const char* label;
  CraftedEntry entry;
};

class ZipUnreadableTest : public ZipTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(ZipUnreadableTest, AnEntryThatCannotBeReadGivesFalseAndWritesNothing) {
  CraftedEntry unreadable = GetParam().entry;
  unreadable.name = "G/b.bin";
  avimor::test::WriteCraftedZip(Path("F.zip"),
                                {CraftedEntry("F/a.txt", "a"), unreadable, CraftedEntry("F/c.txt", "c")});

  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  EXPECT_TRUE(zip.ExtractZipEntry(0, Path("dest")));
  EXPECT_FALSE(zip.ExtractZipEntry(1, Path("dest")));
  EXPECT_FALSE(zip.ReadZipEntry(1, 1 << 24).has_value());
  ASSERT_TRUE(zip.IsOpen());
  EXPECT_TRUE(zip.ExtractZipEntry(2, Path("dest")));
  try {
    zip.VerifyAllEntries();
    ADD_FAILURE() << "verified";
  } catch (const ZipError& error) {
    EXPECT_EQ(error.Entry(), "G\\b.bin");
  }
  EXPECT_EQ(TreeOf(Path("dest")), (Tree{{"F", kFolder}, {"F/a.txt", "a"}, {"F/c.txt", "c"}}));
}

INSTANTIATE_TEST_SUITE_P(Entries, ZipUnreadableTest,
                         ::testing::Values(  // A made-up method; 99 is not one, it marks AES encryption.
                             UnreadableCase{"UnknownMethod", CraftedEntry("", "abc").Method(77)},
                             UnreadableCase{"Imploded", CraftedEntry("", "abc").Method(6)},
                             UnreadableCase{"DeclaredOverTheLimit",
                                            CraftedEntry("", "abc").DeclaredSize(kMaxZipEntrySize + 1)}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ZipTest, ReadZipEntryStopsAtItsLimit) {
  const std::string text = RandomBytes(100000, 4);
  avimor::test::WriteCraftedZip(
      Path("F.zip"), {CraftedEntry("F/").Attributes(0x10), CraftedEntry("F/big.txt", text).Deflate()});
  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  EXPECT_EQ(zip.ReadZipEntry(1, 1000), text.substr(0, 1000));
  EXPECT_EQ(zip.ReadZipEntry(1, 0), "");
  EXPECT_EQ(zip.ReadZipEntry(1, text.size()), text);
  EXPECT_EQ(zip.ReadZipEntry(1, 1 << 24), text);
  EXPECT_FALSE(zip.ReadZipEntry(0, 1 << 24).has_value());
}

TEST_F(ZipTest, AFullDiskMakesCloseZipThrowWithNothingUnderTheArchiveName) {
  const fs::path source = Path("source");
  WriteFile(source / "F/big.bin", RandomBytes(1 << 20, 5));
  WriteFile(source / "F/small.txt", "small");
  const Tree before = TreeOf(source);
  const fs::path archive = Path("archives/F.zip");
  fs::create_directories(archive.parent_path());

  auto writeWithTheDiskFull = [&] {
    const rlimit limit{256 * 1024, 256 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    ZipArchive writer;
    writer.OpenZip(archive, ZipMode::New);
    const bool added = writer.AddZipEntry(source, "F\\big.bin") && writer.AddZipEntry(source, "F\\small.txt");
    try {
      writer.CloseZip();
    } catch (const ZipError&) {
      std::_Exit(added && !writer.IsOpen() ? 0 : 2);
    }
    std::_Exit(1);
  };
  EXPECT_EXIT(writeWithTheDiskFull(), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::is_empty(archive.parent_path()));
  EXPECT_EQ(TreeOf(source), before);
}

TEST_F(ZipTest, AFileGoneBeforeCloseZipIsNamedAndTheObjectStartsClean) {
  const fs::path source = Path("source");
  WriteFile(source / "F/a.txt", "a");
  WriteFile(source / "F/b.txt", "b");
  const fs::path archive = Path("archives/F.zip");
  fs::create_directories(archive.parent_path());

  zip.OpenZip(archive, ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(source, "F\\a.txt"));
  ASSERT_TRUE(zip.AddZipEntry(source, "F\\b.txt"));
  fs::remove(source / "F/b.txt");
  try {
    zip.CloseZip();
    ADD_FAILURE() << "closed";
  } catch (const ZipError& error) {
    EXPECT_EQ(error.File(), source / "F/b.txt");
    EXPECT_NE(std::string(error.what()).find((source / "F/b.txt").string()), std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(zip.IsOpen());
  EXPECT_TRUE(fs::is_empty(archive.parent_path()));

  zip.OpenZip(archive, ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(source, "F\\a.txt"));
  zip.CloseZip();
  zip.OpenZip(archive, ZipMode::Existing);
  EXPECT_EQ(ListedEntries(zip), (Tree{{"F\\a.txt", "a"}}));
  zip.VerifyAllEntries();
  EXPECT_TRUE(zip.IsOpen());
}

TEST_F(ZipTest, ANewArchiveReplacesAnOldOneOnlyWhenClosed) {
  WriteFile(Path("source/F/old.txt"), "old");
  WriteFile(Path("source/F/new.txt"), "new");
  const fs::path archive = Path("F.zip");
  zip.OpenZip(archive, ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(Path("source"), "F\\old.txt"));
  zip.CloseZip();

  zip.OpenZip(archive, ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(Path("source"), "F\\new.txt"));
  ZipArchive reader;
  reader.OpenZip(archive, ZipMode::Existing);
  EXPECT_EQ(ListedEntries(reader), (Tree{{"F\\old.txt", "old"}}));
  reader.CloseZip();
  zip.CloseZip();

  zip.OpenZip(archive, ZipMode::Existing);
  EXPECT_EQ(ListedEntries(zip), (Tree{{"F\\new.txt", "new"}}));
}

TEST_F(ZipTest, AnArchiveLeftWithoutEntriesIsNotKept) {
  WriteFile(Path("source/F/a.txt"), "a");
  const fs::path archive = Path("F.zip");
  zip.OpenZip(archive, ZipMode::New);
  zip.SetZipComment("Avimor mothballed aircraft archive.");
  zip.CloseZip();
  EXPECT_FALSE(fs::exists(archive));

  zip.OpenZip(archive, ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(Path("source"), "F\\a.txt"));
  zip.CloseZip();
  ASSERT_TRUE(fs::exists(archive));
  zip.OpenZip(archive, ZipMode::New);
  zip.CloseZip();
  EXPECT_FALSE(fs::exists(archive));
}

struct RefusedOpenCase {
  const char* label;
  std::function<fs::path(const fs::path& folder)> setUp;  // gives the archive to open
  ZipMode mode;
};

class ZipRefusedOpenTest : public ZipTest, public ::testing::WithParamInterface<RefusedOpenCase> {};

TEST_P(ZipRefusedOpenTest, OpenZipThrowsAndChangesNothing) {
  const fs::path archive = GetParam().setUp(temp.path());
  const Tree before = TreeOf(temp.path());

  EXPECT_THROW(zip.OpenZip(archive, GetParam().mode), ZipError);
  EXPECT_FALSE(zip.IsOpen());
  EXPECT_EQ(TreeOf(temp.path()), before);
}

fs::path MakeReadOnlyArchive(const fs::path& folder) {
  GoodArchiveBytes(folder / "F.zip");
  EXPECT_TRUE(SetDosAttributes(folder / "F.zip", kAttrReadOnly));
  return folder / "F.zip";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ZipRefusedOpenTest,
    ::testing::Values(RefusedOpenCase{"ExistingReadOnly", MakeReadOnlyArchive, ZipMode::Existing},
                      RefusedOpenCase{"NewOverReadOnly", MakeReadOnlyArchive, ZipMode::New},
                      RefusedOpenCase{"NewOverAFolder",
                                      [](const fs::path& folder) {
                                        fs::create_directories(folder / "F.zip/model");
                                        return folder / "F.zip";
                                      },
                                      ZipMode::New},
                      RefusedOpenCase{"NewInAMissingFolder",
                                      [](const fs::path& folder) { return folder / "missing/F.zip"; },
                                      ZipMode::New},
                      RefusedOpenCase{"ExistingMissing",
                                      [](const fs::path& folder) { return folder / "F.zip"; },
                                      ZipMode::Existing}),
    [](const auto& info) { return std::string(info.param.label); });

struct RefusedAddCase {
  const char* label;
  std::function<void(const fs::path& source)> setUp;
  const char* name;
};

class ZipRefusedAddTest : public ZipTest, public ::testing::WithParamInterface<RefusedAddCase> {};

TEST_P(ZipRefusedAddTest, AddZipEntryGivesFalseAndAddsNothing) {
  const fs::path source = Path("source");
  WriteFile(source / "F/a.txt", "a");
  GetParam().setUp(source);

  zip.OpenZip(Path("F.zip"), ZipMode::New);
  EXPECT_FALSE(zip.AddZipEntry(source, GetParam().name));
  EXPECT_EQ(zip.ZipEntryCount(), 0);
  ASSERT_TRUE(zip.IsOpen());
  EXPECT_TRUE(zip.AddZipEntry(source, "F\\a.txt"));
  zip.CloseZip();
  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  EXPECT_EQ(ListedEntries(zip), (Tree{{"F\\a.txt", "a"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ZipRefusedAddTest,
    ::testing::Values(
        RefusedAddCase{"Missing", [](const fs::path&) {}, "F\\missing.txt"},
        RefusedAddCase{"SymbolicLink",
                       [](const fs::path& source) { fs::create_symlink("a.txt", source / "F/link.txt"); },
                       "F\\link.txt"},
        RefusedAddCase{
            "Fifo", [](const fs::path& source) { ASSERT_EQ(::mkfifo((source / "F/fifo").c_str(), 0666), 0); },
            "F\\fifo"},
        RefusedAddCase{"DotDotName", [](const fs::path&) {}, "F\\..\\F\\a.txt"},
        RefusedAddCase{"NoName", [](const fs::path&) {}, "C:\\"}),
    [](const auto& info) { return std::string(info.param.label); });

// The first zip directory counts 65,535 entries at most; the kit goes on past it (CloseZip then
// writes the zip64 form, see the 70,000-entry round trip of Mothball and Roll Out).
TEST_F(ZipTest, AddZipEntryGoesPast65535EntriesAndDiscardWritesNothing) {
  constexpr int kEntries = 65537;
  const fs::path folder = Path("source/F");
  fs::create_directories(folder);
  for (int i = 0; i < kEntries; ++i) {
    std::ofstream(folder / std::to_string(i));
  }
  zip.OpenZip(Path("F.zip"), ZipMode::New);
  for (int i = 0; i < kEntries; ++i) {
    ASSERT_TRUE(zip.AddZipEntry(Path("source"), "F\\" + std::to_string(i))) << i;
  }
  EXPECT_EQ(zip.ZipEntryCount(), kEntries);
  EXPECT_EQ(zip.ZipEntry(kEntries - 1).name, "F\\" + std::to_string(kEntries - 1));
  zip.Discard();
  EXPECT_FALSE(zip.IsOpen());
  EXPECT_FALSE(fs::exists(Path("F.zip")));
}

TEST_F(ZipTest, ProgressIsReportedWhileWritingAndAfterEachEntryUnpacked) {
  for (const char* name : {"a", "b", "c"}) {
    WriteFile(Path("source/F") / name, RandomBytes(100000, 6));
  }
  std::vector<double> shares;
  zip.SetProgress([&](double share) { shares.push_back(share); });
  zip.OpenZip(Path("F.zip"), ZipMode::New);
  for (const char* name : {"F\\a", "F\\b", "F\\c"}) {
    ASSERT_TRUE(zip.AddZipEntry(Path("source"), name));
  }
  zip.CloseZip();
  ASSERT_FALSE(shares.empty());
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_EQ(shares.back(), 1.0);

  shares.clear();
  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(zip.ExtractZipEntry(i, Path("dest")));
  }
  EXPECT_EQ(shares, (std::vector<double>{1.0 / 3, 2.0 / 3, 1.0}));
}

TEST_F(ZipTest, UnpackingReplacesAFileButNotAFolderInTheWay) {
  avimor::test::WriteCraftedZip(Path("F.zip"),
                                {CraftedEntry("F/a.txt", "new a"), CraftedEntry("F/b.txt", "new b")});
  WriteFile(Path("dest/F/a.txt"), "old a");
  ASSERT_TRUE(SetDosAttributes(Path("dest/F/a.txt"), kAttrReadOnly));
  WriteFile(Path("dest/F/b.txt/keep"), "keep");

  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  EXPECT_TRUE(zip.ExtractZipEntry(0, Path("dest")));
  try {
    zip.ExtractZipEntry(1, Path("dest"));
    ADD_FAILURE() << "extracted over a folder";
  } catch (const ZipError& error) {
    EXPECT_EQ(error.File(), Path("dest/F/b.txt"));
  }
  EXPECT_FALSE(zip.IsOpen());
  EXPECT_EQ(TreeOf(Path("dest")),
            (Tree{{"F", kFolder}, {"F/a.txt", "new a"}, {"F/b.txt", kFolder}, {"F/b.txt/keep", "keep"}}));
}

TEST_F(ZipTest, AFileNamedInAnotherCodePageIsStillArchived) {
  const std::string latin1 = "\xE9t\xE9.txt";
  WriteFile(Path("source/F") / latin1, "summer");
  zip.OpenZip(Path("F.zip"), ZipMode::New);
  ASSERT_TRUE(zip.AddZipEntry(Path("source"), "F\\" + latin1));
  zip.CloseZip();

  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  ASSERT_EQ(zip.ZipEntryCount(), 1);
  ASSERT_TRUE(zip.ExtractZipEntry(0, Path("dest")));
  const Tree unpacked = TreeOf(Path("dest/F"));
  ASSERT_EQ(unpacked.size(), 1u);
  EXPECT_EQ(unpacked.begin()->second, "summer");
}

// A Linux file name in another code page comes back as the same bytes, from the kit and from
// Info-ZIP's unzip alike, while names of DOS archives without the UTF-8 flag still read as the OEM
// code page (ZipForeignTest).
TEST_F(ZipTest, ANameInAnotherCodePageComesBackByteForByte) {
  const std::string latin1 = "\xE9t\xE9";
  const std::string file = "F\\" + latin1 + "\\" + latin1 + ".txt";
  WriteFile(HostPath(Path("source"), file), "summer");
  zip.OpenZip(Path("F.zip"), ZipMode::New);
  AddFolder(zip, Path("source"), "F");
  zip.CloseZip();

  zip.OpenZip(Path("F.zip"), ZipMode::Existing);
  const Tree entries = {{"F\\" + latin1, kFolder}, {file, "summer"}};
  EXPECT_EQ(ListedEntries(zip), entries);
  EXPECT_EQ(zip.FindZipEntry("f/" + latin1 + "/" + latin1 + ".TXT"), 1);
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    ASSERT_TRUE(zip.ExtractZipEntry(i, Path("dest")));
  }
  zip.CloseZip();
  EXPECT_EQ(TreeOf(Path("dest")), TreeFromEntries(entries));

  ASSERT_EQ(RunProgram({"unzip", "-q", Path("F.zip").string(), "-d", Path("unzipped").string()}).status, 0);
  EXPECT_EQ(TreeOf(Path("unzipped")), TreeFromEntries(entries));
}

// What one archive unpacks is found again by later entries in any capitals, as Windows finds it;
// beyond a few files the flush at CloseZip covers them all at once.
TEST_F(ZipTest, LaterEntriesFindWhatEarlierOnesUnpackedInAnyCapitals) {
  std::vector<CraftedEntry> entries = {CraftedEntry("Cessna/texture/a.bmp", "first a")};
  Tree expected = {{"Cessna", kFolder}, {"Cessna/texture", kFolder}};
  for (int i = 0; i < 20; ++i) {
    const std::string name = "CESSNA/TEXTURE/" + std::to_string(i) + ".bmp";
    entries.emplace_back(name, std::to_string(i));
    expected["Cessna/texture/" + std::to_string(i) + ".bmp"] = std::to_string(i);
  }
  entries.emplace_back("cessna/Texture/A.BMP", "second a");
  expected["Cessna/texture/a.bmp"] = "second a";
  avimor::test::WriteCraftedZip(Path("Cessna.zip"), entries);

  zip.OpenZip(Path("Cessna.zip"), ZipMode::Existing);
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    ASSERT_TRUE(zip.ExtractZipEntry(i, Path("dest"))) << i;
  }
  zip.CloseZip();
  EXPECT_EQ(TreeOf(Path("dest")), expected);
}

}  // namespace
}  // namespace avimor::platform
