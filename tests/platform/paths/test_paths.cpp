/*
 * Checks the translation between Windows paths and host paths against a small Wine prefix built on
 * disk for the test at hand. FakePrefix lays out folders and drive links in a temporary folder;
 * the tests then build a DriveMap from that prefix and compare what ToHost and ToWindows return,
 * partly through tables of cases. The links must exist before the DriveMap is made, so fixtures
 * prepare the disk in SetUp. Two fixtures also change process-wide state, the current folder and
 * the environment, and put it back in TearDown.
 */
#include "platform/paths/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// "/a/b" as "\a\b".
std::string Backslashed(const fs::path& path) {
  std::string text = path.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// Replaces "{root}" with the temporary folder in Windows form.
std::string WithRoot(std::string text, const fs::path& root) {
  // Only the first "{root}" is replaced, and 6 is its length. An absolute root brings its own
  // leading separator, so with /tmp/x the text "Z:{root}\a" becomes "Z:\tmp\x\a". Text without the
  // mark comes back unchanged.
  if (const std::size_t at = text.find("{root}"); at != std::string::npos) {
    text.replace(at, 6, Backslashed(root));
  }
  return text;
}

// A Wine prefix as Wine makes it, with the drives
//   C: -> ../drive_c (relative), D: -> <root>/other, E: -> drive_c/Program Files/FS98 (inside C:),
//   Z: -> /, and the device and other entries Wine also keeps in dosdevices.
class FakePrefix : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dosdevices = prefix / "dosdevices";
    fs::create_directories(dosdevices);
    fs::create_directories(driveC / "windows" / "temp");
    fs::create_directories(driveC / "Program Files" / "FS98" / "Aircraft" / "Cessna");
    WriteFile(driveC / "windows" / "win.ini", "[windows]\r\n");
    fs::create_directories(root / "other" / "data");
    // A relative link target counts from the folder that holds the link, so this one leads from
    // prefix/dosdevices to prefix/drive_c.
    fs::create_symlink("../drive_c", dosdevices / "c:");
    fs::create_symlink(root / "other", dosdevices / "d:");
    // This folder is reachable through C:, E: and Z: at once, which lets the tests see which drive
    // is chosen.
    fs::create_symlink(driveC / "Program Files" / "FS98", dosdevices / "e:");
    fs::create_symlink("/", dosdevices / "z:");
    // None of these three names is one letter and one colon, so none may count as a drive. "q"
    // points at a real folder, so a reader that forgot to check for the colon would show up as a
    // drive Q:. A link can be made even where its target does not exist.
    fs::create_symlink("/dev/null", dosdevices / "c::");
    fs::create_symlink("/dev/ttyS0", dosdevices / "com1");
    fs::create_symlink("/", dosdevices / "q");
  }

  // The order of these members matters: prefix is initialised from root and driveC from prefix,
  // and members are initialised in the order they are declared.
  TempDir root;
  fs::path prefix = root / "prefix";
  fs::path driveC = prefix / "drive_c";
};

TEST_F(FakePrefix, ReadsDriveLinksAndIgnoresOtherEntries) {
  const DriveMap drives = DriveMap::ForPrefix(prefix);
  EXPECT_TRUE(drives.HasPrefix());
  EXPECT_EQ(drives.Prefix(), prefix);
  // Paths compare by their text here, so the relative link has to come back resolved, without
  // "dosdevices/.." in it.
  EXPECT_EQ(drives.DriveTarget('c'), driveC);
  EXPECT_EQ(drives.DriveTarget('C'), driveC);
  EXPECT_EQ(drives.DriveTarget('d'), root / "other");
  EXPECT_EQ(drives.DriveTarget('E'), driveC / "Program Files" / "FS98");
  EXPECT_EQ(drives.DriveTarget('z'), fs::path("/"));
  // Every letter without a link must give an empty path, which covers Q: and its entry without a
  // colon.
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (std::string_view("cdez").find(letter) == std::string_view::npos) {
      EXPECT_TRUE(drives.DriveTarget(letter).empty()) << letter;
    }
  }
}

struct ToHostCase {
  const char* name;
  const char* windowsPath;
  std::optional<const char*> expected;  // below the temporary folder; nothing for an empty path
};

// FakePrefix already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ToHostTest : public FakePrefix, public ::testing::WithParamInterface<ToHostCase> {};

TEST_P(ToHostTest, MapsLikeWine) {
  const ToHostCase& row = GetParam();
  const fs::path host = DriveMap::ForPrefix(prefix).ToHost(WithRoot(row.windowsPath, root.path()));
  if (row.expected) {
    // The comparison is by text, so a separator left at the end of the result would fail the row
    // even though it names the same folder.
    EXPECT_EQ(host, root / *row.expected);
  } else {
    EXPECT_TRUE(host.empty()) << host;
  }
}

// The raw strings hold their backslashes literally, so the doubled ones really are doubled. In
// C:\windows\nothing\..\TEMP the folder "nothing" does not exist; ".." removes it from the text
// before the disk is asked, and TEMP then matches temp. In C:\WINDOWS\WIN.INI\Temp the file is
// found as win.ini, but nothing can be looked up below a file, so Temp stays as written. Row names
// become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Paths, ToHostTest,
    ::testing::Values(
        ToHostCase{"LowerCaseDrive", R"(c:\windows\temp)", "prefix/drive_c/windows/temp"},
        ToHostCase{"ComponentsInOtherCase", R"(C:\WINDOWS\Temp)", "prefix/drive_c/windows/temp"},
        ToHostCase{"ForwardSlashes", "C:/Windows/TEMP", "prefix/drive_c/windows/temp"},
        ToHostCase{"MixedSeparators", R"(C:\windows/temp)", "prefix/drive_c/windows/temp"},
        ToHostCase{"DoubledBackslashes", R"(C:\\WINDOWS\\\Temp\\)", "prefix/drive_c/windows/temp"},
        ToHostCase{"TrailingSeparator", R"(C:\windows\temp\)", "prefix/drive_c/windows/temp"},
        ToHostCase{"DriveRoot", R"(C:\)", "prefix/drive_c"}, ToHostCase{"DriveAlone", "C:", "prefix/drive_c"},
        ToHostCase{"NameWithSpace", R"(C:\PROGRAM FILES\fs98\AIRCRAFT\cessna)",
                   "prefix/drive_c/Program Files/FS98/Aircraft/Cessna"},
        ToHostCase{"MissingComponentsKeepTheirCase", R"(C:\WINDOWS\NewFolder\Sub)",
                   "prefix/drive_c/windows/NewFolder/Sub"},
        ToHostCase{"BelowAFileKeepsItsCase", R"(C:\WINDOWS\WIN.INI\Temp)",
                   "prefix/drive_c/windows/win.ini/Temp"},
        ToHostCase{"DotComponents", R"(C:\.\windows\.\temp)", "prefix/drive_c/windows/temp"},
        ToHostCase{"DotDotByTheTextAlone", R"(C:\windows\nothing\..\TEMP)", "prefix/drive_c/windows/temp"},
        ToHostCase{"DotDotNeverAboveTheDrive", R"(C:\..\..\WINDOWS)", "prefix/drive_c/windows"},
        ToHostCase{"AbsoluteLinkDrive", R"(D:\DATA)", "other/data"},
        ToHostCase{"DriveInsideAnotherDrive", R"(e:\aircraft\CESSNA)",
                   "prefix/drive_c/Program Files/FS98/Aircraft/Cessna"},
        ToHostCase{"RootDrive", R"(Z:{root}\PREFIX\Drive_C\windows)", "prefix/drive_c/windows"},
        ToHostCase{"UnknownDrive", R"(Q:\windows)", std::nullopt},
        ToHostCase{"DriveWithoutALink", R"(F:\)", std::nullopt}),
    [](const ::testing::TestParamInfo<ToHostCase>& info) { return info.param.name; });

// Needs a file system that tells case apart, as Fs and FS must be two folders.
TEST_F(FakePrefix, ExactNameWinsOverOtherCase) {
  fs::create_directories(driveC / "Fs");
  fs::create_directories(driveC / "FS");
  const DriveMap drives = DriveMap::ForPrefix(prefix);
  EXPECT_EQ(drives.ToHost(R"(C:\FS)"), driveC / "FS");
  EXPECT_EQ(drives.ToHost(R"(C:\Fs)"), driveC / "Fs");
  // Neither folder matches "fs" exactly and the order of a folder listing is not fixed, so both
  // answers are accepted.
  const fs::path other = drives.ToHost(R"(C:\fs)");
  EXPECT_TRUE(other == driveC / "FS" || other == driveC / "Fs") << other;
}

struct ToWindowsCase {
  const char* name;
  const char* host;  // below the temporary folder
  const char* expected;
};

class ToWindowsTest : public FakePrefix, public ::testing::WithParamInterface<ToWindowsCase> {};

TEST_P(ToWindowsTest, FindsTheMostSpecificDrive) {
  const ToWindowsCase& row = GetParam();
  // A second way into the prefix. A path through it shares no leading text with the target of C:,
  // so the drive is found only if links are resolved.
  fs::create_directory_symlink(prefix, root / "link-to-prefix");
  EXPECT_EQ(DriveMap::ForPrefix(prefix).ToWindows(root / row.host), WithRoot(row.expected, root.path()));
}

// When several drives contain a path, the deepest target wins: Program Files/FS98/Aircraft lies
// below C:, E: and Z:, and the answer is E:\Aircraft. Z: remains for what no other drive holds. A
// drive's root keeps its backslash, as in E:\, while other folders lose a trailing one.
INSTANTIATE_TEST_SUITE_P(
    Paths, ToWindowsTest,
    ::testing::Values(
        ToWindowsCase{"Folder", "prefix/drive_c/windows/temp", R"(C:\windows\temp)"},
        ToWindowsCase{"DriveRoot", "prefix/drive_c", R"(C:\)"},
        ToWindowsCase{"TrailingSlash", "prefix/drive_c/windows/", R"(C:\windows)"},
        ToWindowsCase{"DotDot", "prefix/drive_c/windows/../windows/./temp", R"(C:\windows\temp)"},
        ToWindowsCase{"NotYetThere", "prefix/drive_c/New Folder/a.cfg", R"(C:\New Folder\a.cfg)"},
        ToWindowsCase{"InnerDrive", "prefix/drive_c/Program Files/FS98/Aircraft", R"(E:\Aircraft)"},
        ToWindowsCase{"InnerDriveRoot", "prefix/drive_c/Program Files/FS98", R"(E:\)"},
        ToWindowsCase{"OtherDrive", "other/data", R"(D:\data)"},
        ToWindowsCase{"ThroughALinkToTheDrive", "link-to-prefix/drive_c/windows", R"(C:\windows)"},
        ToWindowsCase{"OutsideEveryOtherDrive", "elsewhere/a b", R"(Z:{root}\elsewhere\a b)"}),
    [](const ::testing::TestParamInfo<ToWindowsCase>& info) { return info.param.name; });

// The trip to the host and back may change the drive as well as the case: C:\Program
// Files\fs98\Aircraft returns as E:\Aircraft. Components that do not exist, such as New\File.CFG,
// keep the case they were given.
TEST_F(FakePrefix, WindowsFormComesBackWithTheFoundCase) {
  const DriveMap drives = DriveMap::ForPrefix(prefix);
  EXPECT_EQ(drives.ToWindows(drives.ToHost(R"(c:/WINDOWS//TEMP/)")), R"(C:\windows\temp)");
  EXPECT_EQ(drives.ToWindows(drives.ToHost(R"(C:\\Program Files\\fs98\\Aircraft\\)")), R"(E:\Aircraft)");
  EXPECT_EQ(drives.ToWindows(drives.ToHost(R"(D:\Data\New\File.CFG)")), R"(D:\data\New\File.CFG)");
  const std::string outside = WithRoot(R"(Z:{root}\elsewhere)", root.path());
  EXPECT_EQ(drives.ToWindows(drives.ToHost(outside)), outside);
}

// The folder exists but has no dosdevices in it. Z: still maps to the root, so host paths keep a
// Windows form, and C: paths give an empty result.
TEST_F(FakePrefix, WithoutAPrefixOnlyZMeansTheRoot) {
  fs::create_directories(root / "not-a-prefix");
  const DriveMap drives = DriveMap::ForPrefix(root / "not-a-prefix");
  EXPECT_FALSE(drives.HasPrefix());
  EXPECT_EQ(drives.DriveTarget('Z'), fs::path("/"));
  EXPECT_TRUE(drives.DriveTarget('c').empty());
  EXPECT_TRUE(drives.ToHost(R"(C:\windows)").empty());
  EXPECT_EQ(drives.ToHost(WithRoot(R"(z:{root}\OTHER\Data)", root.path())), root / "other" / "data");
  EXPECT_EQ(drives.ToWindows(root / "other"), WithRoot(R"(Z:{root}\other)", root.path()));
  EXPECT_EQ(drives.ToWindows("/"), R"(Z:\)");
  EXPECT_FALSE(DriveMap::ForPrefix("").HasPrefix());
}

// Runs each test in a folder of drive C: and goes back afterwards.
class InCurrentFolder : public FakePrefix {
 protected:
  void SetUp() override {
    // The base must run first, since it creates the folder entered below.
    FakePrefix::SetUp();
    previous_ = fs::current_path();
    fs::current_path(driveC / "windows");
  }
  // Runs before the fixture's members are destroyed, so the process has left the temporary folder
  // by the time root goes away, and later tests start from the usual folder.
  void TearDown() override { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// A path without a drive starts in the current folder, here C:\windows, and one with a leading
// backslash starts at the root of that folder's drive. Three ".." from C:\windows stop at C:\, so
// ..\..\..\Windows is again drive_c/windows.
TEST_F(InCurrentFolder, PathsWithoutADriveStartThere) {
  const DriveMap drives = DriveMap::ForPrefix(prefix);
  EXPECT_EQ(drives.ToHost("TEMP"), driveC / "windows" / "temp");
  EXPECT_EQ(drives.ToHost(R"(Temp\New.txt)"), driveC / "windows" / "temp" / "New.txt");
  EXPECT_EQ(drives.ToHost(R"(..\PROGRAM FILES)"), driveC / "Program Files");
  EXPECT_EQ(drives.ToHost(R"(..\..\..\Windows)"), driveC / "windows");
  EXPECT_EQ(drives.ToHost(R"(\WINDOWS\Temp)"), driveC / "windows" / "temp");
  EXPECT_EQ(drives.ToWindows("temp"), R"(C:\windows\temp)");
  EXPECT_EQ(drives.ToWindows("."), R"(C:\windows)");
}

// Keeps the environment variables a test changes and puts them back.
class PrefixEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    Keep("WINEPREFIX", winePrefix_);
    Keep("HOME", home_);
  }
  void TearDown() override {
    Restore("WINEPREFIX", winePrefix_);
    Restore("HOME", home_);
  }

 private:
  // A variable that is not set leaves the value empty, which differs from one set to an empty
  // string. The text is copied because later changes to the environment may invalidate the pointer
  // from getenv.
  static void Keep(const char* name, std::optional<std::string>& value) {
    if (const char* text = std::getenv(name)) {
      value = text;
    }
  }
  // A variable that was not set before is removed again rather than set to an empty string.
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> winePrefix_;
  std::optional<std::string> home_;
};

TEST_F(PrefixEnvironment, WinePrefixElseWineInHome) {
  TempDir folder;
  fs::create_directories(folder / "prefix" / "dosdevices");
  fs::create_directories(folder / "prefix" / "drive_c");
  fs::create_symlink("../drive_c", folder / "prefix" / "dosdevices" / "c:");

  setenv("WINEPREFIX", (folder / "prefix").c_str(), 1);
  // With a home folder that does not exist, the prefix found below can only have come from
  // WINEPREFIX.
  setenv("HOME", "/nonexistent-home", 1);
  const DriveMap drives = DriveMap::FromEnvironment();
  EXPECT_EQ(drives.Prefix(), folder / "prefix");
  EXPECT_EQ(drives.DriveTarget('c'), folder / "prefix" / "drive_c");

  // An empty WINEPREFIX counts as not set, so the choice falls to .wine in HOME. That path is
  // returned although the folder does not exist; only HasPrefix tells the two situations apart.
  setenv("WINEPREFIX", "", 1);
  setenv("HOME", folder.path().c_str(), 1);
  EXPECT_EQ(DriveMap::PrefixFromEnvironment(), folder / ".wine");
  unsetenv("WINEPREFIX");
  EXPECT_EQ(DriveMap::PrefixFromEnvironment(), folder / ".wine");
  EXPECT_FALSE(DriveMap::FromEnvironment().HasPrefix());
}

// The result is the entry's name alone, without the folder. When nothing matches, or the folder
// itself is missing, the name comes back as it was given, so a caller can still build a path for
// something not yet created.
TEST(MatchFolderEntry, ExactThenAnyCaseThenAsGiven) {
  TempDir folder;
  WriteFile(folder / "Aircraft.cfg", "");
  EXPECT_EQ(MatchFolderEntry(folder.path(), "Aircraft.cfg"), "Aircraft.cfg");
  EXPECT_EQ(MatchFolderEntry(folder.path(), "AIRCRAFT.CFG"), "Aircraft.cfg");
  EXPECT_EQ(MatchFolderEntry(folder.path(), "Panel.cfg"), "Panel.cfg");
  EXPECT_EQ(MatchFolderEntry(folder / "missing", "AIRCRAFT.CFG"), "AIRCRAFT.CFG");
}

}  // namespace
}  // namespace avimor::platform
