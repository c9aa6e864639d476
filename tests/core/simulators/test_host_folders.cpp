#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "core/simulators/host_folders.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// Windows form of a host path that only Z: reaches.
std::string OnDriveZ(const fs::path& host) {
  std::string text = "Z:" + host.string();
  for (char& c : text) {
    c = c == '/' ? '\\' : c;
  }
  return text;
}

// One machine: how its prefix and data folder are laid out, the program folder Avimor must
// choose there, and the host folder that must exist afterwards.
struct ProgramFolderCase {
  std::string name;
  std::function<void(const fs::path& root)> layOut;
  std::function<std::string(const fs::path& root)> xdgDataHome;
  std::function<std::string(const fs::path& root)> windowsForm;
  std::function<fs::path(const fs::path& root)> hostFolder;
  friend void PrintTo(const ProgramFolderCase& c, std::ostream* out) { *out << c.name; }
};

class ProgramFolderTest : public testing::TestWithParam<ProgramFolderCase> {
 protected:
  fs::path Root() const { return dir_.path(); }
  fs::path Prefix() const { return dir_ / "prefix"; }

  test::TempDir dir_;
};

TEST_P(ProgramFolderTest, IsAvimorsOwnFolderAndExistsAfterwards) {
  const ProgramFolderCase& c = GetParam();
  c.layOut(Root());
  fs::create_directories(Root() / "started-here");
  test::ScopedCwd cwd(Root() / "started-here");
  test::ScopedEnv home("HOME", (Root() / "home").string());
  test::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome(Root()));
  const platform::DriveMap drives = platform::DriveMap::ForPrefix(Prefix());

  EXPECT_EQ(ProgramFolder(drives), c.windowsForm(Root()));
  EXPECT_TRUE(fs::is_directory(c.hostFolder(Root())));
  EXPECT_TRUE(fs::is_empty(Root() / "started-here"));
}

void PrefixWithDriveC(const fs::path& root) {
  test::MakePrefix(root / "prefix", "");
}

void PrefixWithoutDriveC(const fs::path& root) {
  test::MakePrefix(root / "prefix", "");
  fs::remove(root / "prefix" / "dosdevices" / "c:");
}

std::string DataUnderRoot(const fs::path& root) {
  return (root / "data").string();
}

// Empty counts as unset, as the XDG base directory rules say.
std::string NoDataHome(const fs::path&) {
  return "";
}

// Relative to the folder Avimor was started from, which must never count.
std::string RelativeDataHome(const fs::path&) {
  return "data";
}

std::string InPrefix(const fs::path&) {
  return "C:\\Program Files\\Avimor";
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ProgramFolderTest,
    testing::Values(
        ProgramFolderCase{"PrefixWithDriveC", PrefixWithDriveC, DataUnderRoot, InPrefix,
                          [](const fs::path& root) { return test::ProgramFolderIn(root / "prefix"); }},
        ProgramFolderCase{"ExistingFolderInOtherCapitals",
                          [](const fs::path& root) {
                            PrefixWithDriveC(root);
                            fs::create_directories(root / "prefix" / "drive_c" / "PROGRAM FILES" / "avimor");
                          },
                          DataUnderRoot, InPrefix,
                          [](const fs::path& root) {
                            // Found where it is; no second folder in the capitals asked for.
                            EXPECT_FALSE(fs::exists(test::ProgramFolderIn(root / "prefix")));
                            return root / "prefix" / "drive_c" / "PROGRAM FILES" / "avimor";
                          }},
        ProgramFolderCase{"PrefixWithoutDriveC", PrefixWithoutDriveC, DataUnderRoot,
                          [](const fs::path& root) { return OnDriveZ(root / "data" / "avimor"); },
                          [](const fs::path& root) { return root / "data" / "avimor"; }},
        ProgramFolderCase{"DriveCWhoseFolderIsGone",
                          [](const fs::path& root) {
                            PrefixWithDriveC(root);
                            fs::remove_all(root / "prefix" / "drive_c");
                          },
                          DataUnderRoot,
                          [](const fs::path& root) { return OnDriveZ(root / "data" / "avimor"); },
                          [](const fs::path& root) { return root / "data" / "avimor"; }},
        ProgramFolderCase{"NoPrefixAtAll", [](const fs::path&) {}, DataUnderRoot,
                          [](const fs::path& root) { return OnDriveZ(root / "data" / "avimor"); },
                          [](const fs::path& root) { return root / "data" / "avimor"; }},
        ProgramFolderCase{
            "NoDataHomeMeansTheHomeFolders", PrefixWithoutDriveC, NoDataHome,
            [](const fs::path& root) { return OnDriveZ(root / "home" / ".local" / "share" / "avimor"); },
            [](const fs::path& root) { return root / "home" / ".local" / "share" / "avimor"; }},
        ProgramFolderCase{
            "RelativeDataHomeIsIgnored", PrefixWithoutDriveC, RelativeDataHome,
            [](const fs::path& root) { return OnDriveZ(root / "home" / ".local" / "share" / "avimor"); },
            [](const fs::path& root) { return root / "home" / ".local" / "share" / "avimor"; }}),
    [](const testing::TestParamInfo<ProgramFolderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
