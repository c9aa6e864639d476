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

// A title in two folders, or in two archives, is two rows, and each shows the size of its own
// folder or archive, in the list and in the status bar.
struct TwoPlacesRow {
  const char* name;
  bool archives;
};

class SizesOfOneTitleTest : public SizesTest, public testing::WithParamInterface<TwoPlacesRow> {
 protected:
  // The size text of each of the two places of the title "Spitfire", the smaller first.
  QStringList MakeTwoPlaces() {
    if (GetParam().archives) {
      const fs::path small = install_.AddArchive(SimId::FS2002, "Spit1", {{"Spitfire", ""}});
      const fs::path large = install_.AddArchive(SimId::FS2002, "Spit2", {{"Spitfire", ""}},
                                                 {{"model.mdl", IncompressibleBytes(300000)}});
      QStringList texts;
      for (const fs::path& archive : {small, large}) {
        const AircraftSize size = MeasureArchive(archive);
        texts << Text(size.onDisk) + ", unpacks to " + Text(*size.unpacked);
      }
      return texts;
    }
    install_.AddAircraft(SimId::FS2002, "Spit1", {{"Spitfire", ""}});
    install_.AddAircraft(SimId::FS2002, "Spit2", {{"Spitfire", ""}});
    install_.AddFile(SimId::FS2002, "Spit2/model.mdl", std::string(300000, 'm'));
    const fs::path folders = install_.AircraftFolder(SimId::FS2002);
    return {Text(DuBytes(folders / "Spit1")), Text(DuBytes(folders / "Spit2"))};
  }
  ui::CExtentListBox& List() const { return GetParam().archives ? Mothballed() : Available(); }
};

TEST_P(SizesOfOneTitleTest, EachRowShowsItsOwnPlace) {
  const QStringList sizes = MakeTwoPlaces();
  ASSERT_NE(sizes[0], sizes[1]);
  OpenWindow();
  Command(ID_VIEW_SHOWSIZES).trigger();
  ui::CExtentListBox& list = List();
  std::vector<int> rows;
  for (int row = 0; row < list.count(); ++row) {
    if (list.Text(row) == "Spitfire") {
      rows.push_back(row);
    }
  }
  ASSERT_EQ(rows.size(), 2u);
  const auto shown = [&] {
    QStringList texts{list.SideText(rows[0]), list.SideText(rows[1])};
    texts.sort();
    return texts;
  };
  QStringList expected{sizes[0], sizes[1]};
  expected.sort();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == expected; }, 10000))
      << shown().join(" | ").toStdString();
  // The status bar gives each selected row its own size, as the list does. Selecting a mothballed
  // entry fills the list again, so the rows' sizes are taken first.
  std::vector<QString> rowSizes;
  for (const int row : rows) {
    rowSizes.push_back(list.SideText(row));
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(rows[k])).center());
    ASSERT_EQ(list.Selection(), rows[k]);
    ExpectPane(GetParam().archives ? "Archive " + rowSizes[k] : rowSizes[k] + " on disk");
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SizesOfOneTitleTest,
                         testing::Values(TwoPlacesRow{"TwoFolders", false},
                                         TwoPlacesRow{"TwoArchives", true}),
                         [](const testing::TestParamInfo<TwoPlacesRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor::test
