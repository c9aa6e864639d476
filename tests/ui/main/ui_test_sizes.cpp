// Sizes in the window: the selected aircraft's in the status bar, every one's in the lists with
// View, "Show Sizes", measured away from the window's thread and again after the lists change.
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <filesystem>

#include "core/sizes/aircraft_sizes.h"
#include "resources/resource_ids.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

// What du, which never follows a link either, says a folder takes on disk.
std::uint64_t DuBytes(const fs::path& folder) {
  const RunResult du = RunProgram({"du", "-s", "-B1", folder.string()});
  return std::stoull(du.out);
}

QString Text(std::uint64_t bytes) {
  return QString::fromStdString(SizeText(bytes));
}

class SizesTest : public WindowTest {
 protected:
  SizesTest() { AddSampleFleet(install_); }

  QString Pane() const { return Frame().statusBar()->findChild<QLabel*>("sizePane")->text(); }
  // Waits for the pane to show `text`; the measuring runs on another thread.
  void ExpectPane(const QString& text) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Pane() == text; }, 10000))
        << Pane().toStdString() << " instead of " << text.toStdString();
  }
  fs::path Cub() const { return install_.AircraftFolder(SimId::FS2002) / "Piper_Cub"; }
  fs::path Mooney() const { return install_.ArchiveFolder(SimId::FS2002) / "Mooney.zip"; }
  QString MooneyText() const {
    const AircraftSize size = MeasureArchive(Mooney());
    return "Archive " + Text(size.onDisk) + ", unpacks to " + Text(*size.unpacked);
  }
};

TEST_F(SizesTest, TheStatusBarShowsTheSelectedAircraftsSize) {
  test::WriteFile(Cub() / "model" / "cub.mdl", std::string(200000, 'm'));
  OpenWindow();
  EXPECT_EQ(Pane(), "");
  ClickEntry(Available(), "Piper J-3 Cub");
  ExpectPane(Text(DuBytes(Cub())) + " on disk");
  ClickEntry(Mothballed(), "Mooney Bravo");
  ExpectPane(MooneyText());
}

TEST_F(SizesTest, AChangedFolderIsMeasuredAgainAfterRefresh) {
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  ExpectPane(Text(DuBytes(Cub())) + " on disk");
  test::WriteFile(Cub() / "texture" / "deep" / "cub.bmp", std::string(500000, 't'));
  Command(ID_VIEW_REFRESH).trigger();
  ClickEntry(Available(), "Piper J-3 Cub");
  ExpectPane(Text(DuBytes(Cub())) + " on disk");
}

TEST_F(SizesTest, ShowSizesPutsEachSizeInAColumnBesideTheListsAndTakesItAwayAgain) {
  OpenWindow();
  const int cub = static_cast<int>(Entries(Available()).indexOf("Piper J-3 Cub"));
  const int mooney = static_cast<int>(Entries(Mothballed()).indexOf("Mooney Bravo"));
  Command(ID_VIEW_SHOWSIZES).trigger();
  const QString cubSize = Text(DuBytes(Cub()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Available().SideText(cub) == cubSize; }, 10000))
      << Available().SideText(cub).toStdString();
  const AircraftSize size = MeasureArchive(Mooney());
  const QString mooneySize = Text(size.onDisk) + ", unpacks to " + Text(*size.unpacked);
  EXPECT_EQ(Mothballed().SideText(mooney), mooneySize);
  // The titles stay as they are, with nothing appended; the core still gets the entries' bytes.
  EXPECT_EQ(Available().item(cub)->text(), "Piper J-3 Cub");
  EXPECT_EQ(Mothballed().item(mooney)->text(), "Mooney Bravo");
  EXPECT_EQ(Available().Text(cub), "Piper J-3 Cub");
  EXPECT_EQ(Mothballed().item(mooney)->data(Qt::AccessibleTextRole).toString(),
            "Mooney Bravo, " + mooneySize);
  const int sizedExtent = Mothballed().HorizontalExtent();
  const QFontMetrics metrics = Mothballed().fontMetrics();
  EXPECT_GE(sizedExtent, metrics.horizontalAdvance("Mooney Bravo") + Mothballed().SideGap() +
                             metrics.horizontalAdvance(mooneySize))
      << "a line the size made longer can be scrolled to its end";
  // The size stands at the right end of the line, under the other sizes.
  const QRect line = Mothballed().visualItemRect(Mothballed().item(mooney));
  EXPECT_GE(line.right() + 1, Mothballed().viewport()->width());
  const QImage drawn = Mothballed().viewport()->grab().toImage();
  const auto inked = [&drawn, &line](int left, int right) {
    const QRgb background = drawn.pixel(drawn.width() - 1, line.top());
    for (int x = std::max(left, 0); x < std::min(right, drawn.width()); ++x) {
      for (int y = line.top(); y <= line.bottom(); ++y) {
        if (drawn.pixel(x, y) != background) {
          return true;
        }
      }
    }
    return false;
  };
  const int sizeLeft = line.right() - metrics.horizontalAdvance(mooneySize) - 6;
  EXPECT_TRUE(inked(sizeLeft, line.right())) << "the size is drawn at the right end";
  EXPECT_FALSE(inked(metrics.horizontalAdvance("Mooney Bravo") + 12, sizeLeft - 2))
      << "a gap between title and size";
  Command(ID_VIEW_SHOWSIZES).trigger();
  EXPECT_EQ(Available().SideText(cub), "");
  EXPECT_EQ(Mothballed().SideText(mooney), "");
  EXPECT_LT(Mothballed().HorizontalExtent(), sizedExtent);
}

}  // namespace
}  // namespace avimor::test
