// Where the Preferences pickers open: at the folder of the value they replace.
#include <gtest/gtest.h>

#include "core/preferences/picker_start.h"
#include "tests/support/fixtures.h"

namespace avimor {
namespace {

namespace fs = std::filesystem;

struct StartRow {
  const char* name;
  std::string value;   // "{c}" stands for the host folder of drive C:, "{root}" for the test folder
  std::string folder;  // "" for the fallback
};

class PickerStartTest : public testing::TestWithParam<StartRow> {
 protected:
  PickerStartTest() {
    fs::create_directories(driveC / "Windows");
    test::WriteFile(driveC / "Windows" / "notepad.exe", "MZ");
    fs::create_directories(driveC / "Program Files" / "Avimor" / "AircraftFS2002");
    fs::create_directories(root / "prefix" / "dosdevices");
    fs::create_directory_symlink("../drive_c", root / "prefix" / "dosdevices" / "c:");
    fs::create_directories(root / "tools");
  }
  std::string Expand(std::string text) const {
    for (const auto& [mark, path] : {std::pair<std::string, fs::path>{"{c}", driveC}, {"{root}", root}}) {
      for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
        text.replace(at, mark.size(), path.string());
      }
    }
    return text;
  }

  test::TempDir dir;
  fs::path root = fs::canonical(dir.path());
  fs::path driveC = root / "prefix" / "drive_c";
  fs::path fallback = root / "home";
};

TEST_P(PickerStartTest, OpensAtTheValuesFolder) {
  const platform::DriveMap drives = platform::DriveMap::ForPrefix(root / "prefix");
  const fs::path expected = GetParam().folder.empty() ? fallback : fs::path(Expand(GetParam().folder));
  EXPECT_EQ(PickerStartFolder(drives, Expand(GetParam().value), fallback), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PickerStartTest,
    testing::Values(StartRow{"WindowsProgramInOtherCapitals", "C:\\WINDOWS\\Notepad.exe", "{c}/Windows"},
                    StartRow{"ArchiveFolderWithItsBackslash", "C:\\Program Files\\Avimor\\AircraftFS2002\\",
                             "{c}/Program Files/Avimor/AircraftFS2002"},
                    StartRow{"FolderNotMadeYetOpensAboveIt", "C:\\Program Files\\Avimor\\AircraftCFS\\",
                             "{c}/Program Files/Avimor"},
                    StartRow{"ProgramWithArguments", "C:\\Windows\\notepad.exe /p", "{c}/Windows"},
                    StartRow{"HostProgram", "{root}/tools/gedit", "{root}/tools"}, StartRow{"Empty", "", ""},
                    StartRow{"BareName", "notepad.exe", ""}, StartRow{"UnknownDrive", "Q:\\Games\\", ""}),
    [](const testing::TestParamInfo<StartRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
