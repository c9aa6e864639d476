#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/file_lines.h"
#include "core/catalogue/memory_lines.h"
#include "core/simulators/sim_id.h"
#include "platform/zip/zip.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// The demo installation is what ./run.sh starts on: it must look like a real prefix to Avimor.
class DemoInstallationTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    const auto made =
        test::RunProgram({"python3", AVIMOR_SOURCE_DIR "/tools/make-demo.py", (*dir_ / "demo").string()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  static void TearDownTestSuite() { delete dir_; }

  // The demo's archive folders are the default ones, in Avimor's program folder inside the
  // prefix: found from any working folder.
  static test::RunResult Cli(const std::vector<std::string>& arguments) {
    test::CliPlace place = test::CliPlace::Under(*dir_ / "demo");
    place.work = *dir_ / "started-here";
    fs::create_directories(place.work);
    return test::RunCli(place, arguments);
  }

  static test::TempDir* dir_;
};

test::TempDir* DemoInstallationTest::dir_ = nullptr;

// A picture file of the demo that the picture lookup can find: beside an aircraft, in a panel
// folder, or inside a mothball archive (unpacked here into a folder of its own).
struct DemoPicture {
  fs::path file;
  std::string name;  // the file's name, or the entry's name below the archive's folder
  bool panel = false;
  bool inArchive = false;
  int titleCount = 0;  // of the aircraft whose picture it is
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
std::string LowerExtension(const std::string& name) {
  return Lower(fs::path(name).extension().string());
}
std::string LowerStem(const std::string& name) {
  return Lower(fs::path(name).stem().string());
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The number of a numbered aircraft picture (aircraft0 ...); -1 for plain "aircraft".
int PictureNumber(const std::string& stem) {
  const std::string_view number = std::string_view(stem).substr(std::string_view("aircraft").size());
  return AllDigits(number) ? std::stoi(std::string(number)) : -1;
}

// A name the picture lookup tries: aircraft, aircraftN or panel, with one of its four extensions.
bool IsPictureName(const std::string& name) {
  const std::set<std::string> extensions = {".bmp", ".jpg", ".gif", ".png"};
  const std::string stem = LowerStem(name);
  const bool aircraft = stem.rfind("aircraft", 0) == 0 && (stem == "aircraft" || PictureNumber(stem) >= 0);
  return extensions.count(LowerExtension(name)) == 1 && (aircraft || stem == "panel");
}

// "WIDTHxHEIGHT BITS" and a line end.
bool IsSizeLine(const std::string& out) {
  const std::size_t x = out.find('x');
  const std::size_t blank = out.find(' ');
  if (x == std::string::npos || blank == std::string::npos || blank < x || out.back() != '\n') {
    return false;
  }
  const std::string bits = out.substr(blank + 1, out.size() - blank - 2);
  return AllDigits(out.substr(0, x)) && AllDigits(out.substr(x + 1, blank - x - 1)) &&
         (bits == "1" || bits == "8" || bits == "24" || bits == "32");
}

int TitleCount(LineSource& lines) {
  std::vector<std::string> titles;
  std::vector<std::string> panelLines;
  return GetAcftNames(lines, titles, panelLines);
}

int FolderTitleCount(const fs::path& folder) {
  FileLines lines;
  EXPECT_TRUE(lines.Open(folder / "aircraft.cfg")) << folder;
  return TitleCount(lines);
}

std::vector<DemoPicture> PicturesBesideAircraft(const fs::path& driveC) {
  std::vector<DemoPicture> pictures;
  for (const auto& entry : fs::recursive_directory_iterator(driveC)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !IsPictureName(name)) {
      continue;
    }
    const bool panel = LowerStem(name) == "panel";
    pictures.push_back(
        {entry.path(), name, panel, false, panel ? 0 : FolderTitleCount(entry.path().parent_path())});
  }
  return pictures;
}

std::vector<DemoPicture> PicturesInArchives(const fs::path& programFolder, const fs::path& unpackFolder) {
  std::vector<DemoPicture> pictures;
  platform::ZipArchive zip;
  for (const auto& folder : fs::directory_iterator(programFolder)) {
    if (!folder.is_directory() || folder.path().filename().string().rfind("Aircraft", 0) != 0) {
      continue;
    }
    for (const auto& archive : fs::directory_iterator(folder.path())) {
      const std::string base = archive.path().stem().string();
      zip.OpenZip(archive.path(), platform::ZipMode::Existing);
      const auto config = zip.ReadZipEntry(zip.FindZipEntry(base + "\\aircraft.cfg"), 1 << 20);
      const std::string configText = config.value_or("");
      MemoryLines lines(configText);
      const int titleCount = TitleCount(lines);
      for (int i = 0; i < zip.ZipEntryCount(); ++i) {
        const platform::ZipEntryInfo info = zip.ZipEntry(i);
        const std::string name = info.name.substr(info.name.find('\\') + 1);
        if (IsPictureName(name)) {
          EXPECT_TRUE(zip.ExtractZipEntry(i, unpackFolder / archive.path().filename()));
          pictures.push_back(
              {unpackFolder / archive.path().filename() / base / name, name, false, true, titleCount});
        }
      }
      zip.Discard();
    }
  }
  return pictures;
}

TEST_F(DemoInstallationTest, EverySimulatorIsInstalledWithItsAircraftFolder) {
  const auto result = Cli({"sims"});
  ASSERT_EQ(result.status, 0) << result.err;
  const fs::path drive_c = *dir_ / "demo" / "prefix" / "drive_c";
  int installed = 0;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) {
      fields.push_back(field);
    }
    ASSERT_EQ(fields.size(), 5u) << line;
    EXPECT_EQ(fields[1], "1") << line;
    ASSERT_EQ(fields[3].substr(0, 3), "C:\\") << line;
    std::string relative = fields[3].substr(3);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    EXPECT_TRUE(fs::is_directory(drive_c / relative)) << relative;
    ++installed;
  }
  EXPECT_EQ(installed, kSimCount);
}

// The demo's settings open it on FS2002, whose samples show every feature; settings of one's own
// that name no simulator start on the newest one.
TEST_F(DemoInstallationTest, StartsOnFs2002ByItsSettingsAndWithoutThemOnTheNewestSimulator) {
  const auto result = Cli({"settings"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("m_CurrentSim=FS2002\n"), std::string::npos);
  EXPECT_NE(result.out.find("m_TempFolder=C:\\windows\\TEMP\n"), std::string::npos);

  test::CliPlace own = test::CliPlace::Under(*dir_ / "demo");
  own.config = *dir_ / "own-config";
  own.work = *dir_ / "started-here";
  const auto fresh = test::RunCli(own, {"settings"});
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_NE(fresh.out.find("m_CurrentSim=FSX\n"), std::string::npos);
}

// FSX keeps aircraft in more than one folder of SimObjects: the demo has some in two of them, and
// thumbnails in their texture folders.
TEST_F(DemoInstallationTest, FsxHasAircraftInAirplanesAndRotorcraft) {
  const fs::path simObjects = *dir_ / "demo" / "prefix" / "drive_c" / "Program Files (x86)" /
                              "Microsoft Games" / "Microsoft Flight Simulator X" / "SimObjects";
  for (const char* root : {"Airplanes", "Rotorcraft"}) {
    int aircraft = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(simObjects / root)) {
      aircraft += fs::is_regular_file(folder.path() / "aircraft.cfg");
    }
    EXPECT_GE(aircraft, 2) << root;
  }
  const auto available = Cli({"--sim", "FSX", "available"});
  ASSERT_EQ(available.status, 0) << available.err;
  EXPECT_NE(available.out.find("Airbus A321\n"), std::string::npos);
  // Its demo aircraft show the thumbnail FSX shows, having no picture of their own.
  const auto pictures = Cli({"--sim", "FSX", "pictures", "Airbus A321"});
  ASSERT_EQ(pictures.status, 0) << pictures.err;
  ASSERT_FALSE(test::Lines(pictures.out).empty());
  EXPECT_TRUE(
      test::Lines(pictures.out)[0].ends_with("\\SimObjects\\Airplanes\\Airbus_A321\\texture\\thumbnail.jpg"))
      << pictures.out;
}

// What run.sh shows: every simulator has mothballed aircraft in its default archive folder, and
// nothing lands in the folder Avimor was started from.
TEST_F(DemoInstallationTest, EverySimulatorHasMothballedAircraft) {
  for (SimId sim : kAllSims) {
    const auto result = Cli({"--sim", std::string(SimText(sim)), "mothballed"});
    ASSERT_EQ(result.status, 0) << SimText(sim) << ": " << result.err;
    EXPECT_GE(test::Lines(result.out).size(), 2u) << SimText(sim);
  }
  EXPECT_TRUE(fs::is_empty(*dir_ / "started-here"));
}

// FSX lists the aircraft of SimObjects\Airplanes, SimObjects\Rotorcraft and the folder its fsx.cfg
// adds, and none of the boats its other SimObjects folders hold.
TEST_F(DemoInstallationTest, FsxListsTheAircraftOfEveryRoot) {
  const auto result = Cli({"--sim", "FSX", "available"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> titles = test::Lines(result.out);
  for (const char* title : {"Airbus A321", "Bell 407", "Extra 300S"}) {
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title << " in " << result.out;
  }
  EXPECT_EQ(std::find(titles.begin(), titles.end(), "Cabin Cruiser"), titles.end()) << result.out;
}

class DemoPicturesTest : public DemoInstallationTest {
 protected:
  DemoPicturesTest() {
    pictures_ = PicturesBesideAircraft(*dir_ / "demo" / "prefix" / "drive_c");
    const auto archived =
        PicturesInArchives(test::ProgramFolderIn(*dir_ / "demo" / "prefix"), unpacked_.path());
    pictures_.insert(pictures_.end(), archived.begin(), archived.end());
  }

  test::TempDir unpacked_;
  std::vector<DemoPicture> pictures_;
};

TEST_F(DemoPicturesTest, EveryPictureDecodes) {
  for (const DemoPicture& picture : pictures_) {
    const auto result = Cli({"decode", picture.file.string()});
    EXPECT_EQ(result.status, 0) << picture.file << ": " << result.err;
    EXPECT_TRUE(IsSizeLine(result.out)) << picture.file << ": " << result.out;
  }
}

TEST_F(DemoPicturesTest, AircraftAndPanelsShowEveryFormat) {
  std::set<std::string> aircraft, panels;
  int archived = 0;
  for (const DemoPicture& picture : pictures_) {
    (picture.panel ? panels : aircraft).insert(LowerExtension(picture.name));
    archived += picture.inArchive;
  }
  const std::set<std::string> formats = {".bmp", ".gif", ".jpg", ".png"};
  EXPECT_EQ(aircraft, formats);
  EXPECT_EQ(panels, formats);
  EXPECT_GT(archived, 0);
}

// Each picture has the name the selection looks up: "aircraft" for a folder or archive with one
// title, aircraft0, aircraft1 ... for one with several; a panel picture sits in an own panel.
TEST_F(DemoPicturesTest, PicturesHaveTheNamesTheSelectionLooksFor) {
  bool numberedInFolder = false, numberedInArchive = false;
  for (const DemoPicture& picture : pictures_) {
    const std::string stem = LowerStem(picture.name);
    if (picture.panel) {
      EXPECT_NE(test::ReadFile(picture.file.parent_path() / "panel.cfg").find("[Window Titles]"),
                std::string::npos)
          << picture.file;
    } else if (picture.titleCount > 1) {
      EXPECT_GE(PictureNumber(stem), 0) << picture.file;
      EXPECT_LT(PictureNumber(stem), picture.titleCount) << picture.file;
      (picture.inArchive ? numberedInArchive : numberedInFolder) = true;
    } else {
      EXPECT_EQ(stem, "aircraft") << picture.file;
    }
  }
  EXPECT_TRUE(numberedInFolder);
  EXPECT_TRUE(numberedInArchive);
}

}  // namespace
}  // namespace avimor
