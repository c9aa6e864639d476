// The user guide's picture tool: it pictures the window, every menu and every page of the dialogs
// the menus open, and the guide shows exactly those pictures, so that a new menu or dialog page
// cannot go without its picture, nor the guide show a picture that is no longer taken.
#include <QImage>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/aircraft_fixtures.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGuide = fs::path(AVIMOR_SOURCE_DIR) / "resources" / "help";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pictures named in an <img src="..."> of any page of the guide.
std::set<std::string> PicturesTheGuideShows() {
  std::set<std::string> shown;
  for (const auto& page : fs::directory_iterator(kGuide)) {
    if (page.path().extension() != ".html") {
      continue;
    }
    const std::string text = FileText(page.path());
    for (std::size_t at = text.find("<img "); at != std::string::npos; at = text.find("<img ", at + 1)) {
      const std::size_t end = text.find('>', at);
      const std::size_t source = text.find("src=\"", at);
      if (source != std::string::npos && source < end) {
        const std::size_t start = source + 5;
        shown.insert(text.substr(start, text.find('"', start) - start));
      }
    }
  }
  return shown;
}

std::set<std::string> PicturesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() == ".png") {
      names.insert(file.path().filename().string());
    }
  }
  return names;
}

class GuidePicturesTest : public WindowTest {
 protected:
  GuidePicturesTest() {
    AddSampleFleet(install_);
    // A panel of the Cub's own, with a gauge for Show Gauges to list.
    WriteFile(install_.AircraftFolder(SimId::FS2002) / "Piper_Cub" / "panel" / "panel.cfg",
              "[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\ngauge00=Cub!Airspeed,0,0\r\n");
    // A download for the install dialog: a pack with one aircraft, a gauge and a readme.
    WriteFile(download_ / "Aircraft" / "Extra" / "aircraft.cfg", AircraftCfg({"Extra 300S"}));
    WriteFile(download_ / "Gauges" / "extra.gau", "MZ gauge");
    WriteFile(download_ / "readme.txt", "read me");
  }
  // The tool on the Cub, whose Panels dialog can show gauges, unless another entry is given.
  RunResult Take(const std::vector<std::string>& arguments = {}) const {
    std::vector<std::string> argv = {AVIMOR_PICTURES, "guide", out_.string(),
                                     arguments.empty() ? "Piper J-3 Cub" : arguments.front(),
                                     download_.string()};
    return RunProgram(argv, {{"QT_QPA_PLATFORM", "offscreen"}}, install_.WorkFolder());
  }

  fs::path out_ = dir_.path() / "pictures";
  fs::path download_ = dir_.path() / "extra_pack";
};

TEST_F(GuidePicturesTest, TheGuideShowsEveryPictureTakenAndNoOther) {
  const fs::path settings = install_.ConfigHome() / "avimor" / "user.reg";
  ASSERT_FALSE(fs::exists(settings));
  const RunResult run = Take();
  ASSERT_EQ(run.status, 0) << run.err;
  const std::set<std::string> taken = PicturesIn(out_);
  // The window, each of its five menus, the available list's context menu, the Panels and gauges
  // dialogs, three Preferences pages, three About pages and the install dialog.
  EXPECT_EQ(taken.size(), 16u);
  EXPECT_TRUE(taken.contains("install-dialog.png"));
  EXPECT_TRUE(taken.contains("window.png"));
  EXPECT_EQ(PicturesTheGuideShows(), taken);
  // The guide carries the pictures it shows, for the program's Help Topics and for the package.
  EXPECT_EQ(PicturesIn(kGuide), taken);
  for (const std::string& name : taken) {
    const QImage picture(QString::fromStdString((out_ / name).string()));
    EXPECT_GE(picture.width(), 40) << name;
    EXPECT_GE(picture.height(), 12) << name;
    // Not a blank: a drawn window has text and frames in more than one colour.
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3) {
      for (int x = 0; x < picture.width() && colours.size() < 3; x += 3) {
        colours.insert(picture.pixel(x, y));
      }
    }
    EXPECT_GE(colours.size(), 3u) << name;
  }
  // Every dialog was cancelled: no preference was written (the window keeps only its current
  // simulator).
  EXPECT_EQ(FileText(settings).find("Prefs"), std::string::npos) << FileText(settings);
}

TEST_F(GuidePicturesTest, AnAircraftNotInTheListIsReportedAndNoWindowPictureIsTaken) {
  const RunResult run = Take({"No Such Aircraft"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no aircraft \"No Such Aircraft\" in the available list"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(out_ / "window.png"));
}

}  // namespace
}  // namespace avimor::test
