/*
 * Checks how folder and program texts typed or picked on the preferences pages become the form the
 * settings keep. The cases that convert a path make a temporary Wine prefix, build a drive map
 * from it and pass one text through the conversion; the prefix has to come first, because the map
 * is made from its folder. Typed archive folders end in a backslash, while picked ones come back
 * without it unless they are a drive root.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/preferences/archive_prefs.h"
#include "core/preferences/program_path.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

struct FieldCase {
  const char* name;
  std::string text;      // with "<prefix>" standing for the prefix's host folder
  std::string expected;  // what the page keeps when it is left
};

// GoogleTest calls this when a case fails; without it the row would be printed as raw bytes.
void PrintTo(const FieldCase& row, std::ostream* out) {
  *out << row.name;
}

// A Wine prefix whose C: is its drive_c and Z: the root, as winecfg leaves it.
class ArchiveFieldTest : public testing::TestWithParam<FieldCase> {
 protected:
  ArchiveFieldTest() : drives_(platform::DriveMap::ForPrefix(test::MakePrefix(dir_ / "prefix", ""))) {}

  // Replaces the first marker; a text without one comes back unchanged. The temporary folder's
  // path is known only at run time, so the rows cannot spell it out.
  std::string Expand(std::string text) const {
    const std::string mark = "<prefix>";
    if (const std::size_t at = text.find(mark); at != std::string::npos) {
      text.replace(at, mark.size(), (dir_ / "prefix").string());
    }
    return text;
  }

  // Stays above drives_ because members are built in declaration order, and the constructor makes
  // the prefix inside this folder while it initializes drives_.
  test::TempDir dir_;
  platform::DriveMap drives_;
};

TEST_P(ArchiveFieldTest, LeavingThePageKeepsAWindowsFolderEndingInOneBackslash) {
  ArchivePrefs page;
  page.ReadField(drives_, SimId::CFS2, Expand(GetParam().text));
  EXPECT_EQ(page.GetArchiveFolder(SimId::CFS2), Expand(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ArchiveFieldTest,
    testing::Values(FieldCase{"BackslashAdded", "D:\\Archive", "D:\\Archive\\"},
                    FieldCase{"BackslashKept", "D:\\Archive\\", "D:\\Archive\\"},
                    FieldCase{"DoubledBackslashKept", "D:\\Archive\\\\", "D:\\Archive\\\\"},
                    FieldCase{"EmptyBecomesTheRoot", "", "\\"}, FieldCase{"DriveRootKept", "C:\\", "C:\\"},
                    FieldCase{"ForwardSlashAtTheEndStillGetsABackslash", "D:\\Archive/", "D:\\Archive/\\"},
                    FieldCase{"HostFolderInsideThePrefix", "<prefix>/drive_c/Parked", "C:\\Parked\\"},
                    FieldCase{"HostFolderInsideThePrefixWithSlash", "<prefix>/drive_c/Parked/",
                              "C:\\Parked\\"},
                    FieldCase{"HostDriveRoot", "<prefix>/drive_c", "C:\\"},
                    FieldCase{"HostFolderElsewhere", "/srv/archives", "Z:\\srv\\archives\\"}),
    [](const testing::TestParamInfo<FieldCase>& row) { return row.param.name; });

TEST(ArchiveTitles, NameTheSimulator) {
  EXPECT_EQ(ArchiveBrowseTitle(SimId::FS2K), "Select FS2K Aircraft Archive Folder");
  EXPECT_EQ(ArchiveBrowseTitle(SimId::FS2002), "Select FS2002 Aircraft Archive Folder");
}

TEST(FolderFromHost, PickedFoldersComeBackWithoutABackslashExceptARoot) {
  test::TempDir dir;
  const fs::path prefix = test::MakePrefix(dir / "prefix", "");
  const platform::DriveMap drives = platform::DriveMap::ForPrefix(prefix);
  fs::create_directories(prefix / "drive_c" / "Archives");
  // This folder can be reached through both C: and Z:, and the answer has to use C:.
  EXPECT_EQ(FolderFromHost(drives, (prefix / "drive_c" / "Archives").string()), "C:\\Archives");
  EXPECT_EQ(FolderFromHost(drives, (prefix / "drive_c").string()), "C:\\");
  EXPECT_EQ(FolderFromHost(drives, "/"), "Z:\\");
  // A text already in Windows form passes through unchanged.
  EXPECT_EQ(FolderFromHost(drives, "D:\\Archive"), "D:\\Archive");
}

struct ProgramCase {
  const char* name;
  std::string host;  // relative to the prefix folder when it does not start with "/"
  std::string kept;
};

void PrintTo(const ProgramCase& row, std::ostream* out) {
  *out << row.name;
}

class ProgramPathTest : public testing::TestWithParam<ProgramCase> {};

// In these rows the extension decides, whatever its case: RUN.BAT is converted like an .exe, while
// sync.sh keeps its host path even though Z: could express it.
TEST_P(ProgramPathTest, WindowsProgramsTakeWindowsFormNativeOnesKeepTheirHostPath) {
  test::TempDir dir;
  const fs::path prefix = test::MakePrefix(dir / "prefix", "");
  const platform::DriveMap drives = platform::DriveMap::ForPrefix(prefix);
  const std::string& host = GetParam().host;
  EXPECT_EQ(ProgramPathFromHost(drives, host.starts_with('/') ? fs::path(host) : prefix / host),
            GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramPathTest,
    testing::Values(ProgramCase{"ExeInsideThePrefix", "drive_c/Tools/notepad.exe", "C:\\Tools\\notepad.exe"},
                    ProgramCase{"BatInCapitals", "drive_c/RUN.BAT", "C:\\RUN.BAT"},
                    ProgramCase{"ExeElsewhere", "/opt/tools/fsedit.exe", "Z:\\opt\\tools\\fsedit.exe"},
                    ProgramCase{"NativeProgram", "/usr/bin/mousepad", "/usr/bin/mousepad"},
                    ProgramCase{"NativeScript", "/home/pilot/bin/sync.sh", "/home/pilot/bin/sync.sh"}),
    [](const testing::TestParamInfo<ProgramCase>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
