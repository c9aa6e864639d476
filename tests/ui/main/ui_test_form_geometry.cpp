// The form follows its template: dialog units turned into pixels by the form's font, on the
// screen's logical dpi; a high-density screen or QT_SCALE_FACTOR scales the whole form on top.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "resources/resource_ids.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/screen_child.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/widgets/picture_control.h"

namespace avimor::test {
namespace {

using namespace resources;

struct PlaceRow {
  const char* name;
  int id;
  QRect pixels;  // at 96 dpi
};

// Left and top are 6/4 and 13/8 of the template's units, width and height likewise, each rounded.
const PlaceRow kPlaces[] = {
    {"AvailableList", IDC_AVAILABLE, QRect(24, 31, 207, 392)},
    {"MothballedList", IDC_MOTHBALLED, QRect(500, 31, 207, 392)},
    {"AircraftPicture", IDC_ACFT_PICTURE, QRect(251, 20, 231, 146)},
    {"MothballButton", IDC_BUTTON_MOTHBALL, QRect(267, 190, 75, 23)},
    {"RollOutButton", IDC_BUTTON_ROLLOUT, QRect(392, 190, 75, 23)},
    {"EditButton", IDC_BUTTON_EDIT, QRect(267, 249, 75, 23)},
    {"PanelsButton", IDC_PANELS, QRect(392, 249, 75, 23)},
    {"PanelPicture", IDC_PANEL_PICTURE, QRect(251, 289, 231, 146)},
};

class FormGeometryTest : public WindowTest, public testing::WithParamInterface<PlaceRow> {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
  }
};

TEST_P(FormGeometryTest, ControlStandsWhereTheTemplatePutsIt) {
  OpenWindow();
  EXPECT_EQ(Control<QWidget>(GetParam().id).geometry(), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Form101, FormGeometryTest, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<PlaceRow>& row) { return row.param.name; });

TEST_F(FormGeometryTest, PicturesHaveTheClientAreaTheDefaultPictureFills) {
  OpenWindow();
  EXPECT_EQ(Control<ui::PictureControl>(IDC_ACFT_PICTURE).ClientRect().size(), QSize(225, 140));
  EXPECT_EQ(Control<ui::PictureControl>(IDC_PANEL_PICTURE).ClientRect().size(), QSize(225, 140));
  EXPECT_EQ(View().PicSize().size(), QSize(225, 140));
}

TEST_F(FormGeometryTest, FormHasTheTemplateSizeAndItsControlsInTemplateOrder) {
  OpenWindow();
  // The template's 488 by 309 units, less the blank band below the controls: below them as much
  // room as above.
  EXPECT_EQ(View().Form().size(), QSize(732, 449));
  QStringList order;
  for (const QWidget* child : View().Form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const auto* group = qobject_cast<const QGroupBox*>(child);
    order << (group != nullptr ? group->title() : child->objectName());
  }
  EXPECT_EQ(order,
            QStringList({"Available Aircraft", "IDC_AVAILABLE", "Mothballed Aircraft", "IDC_MOTHBALLED",
                         "IDC_ACFT_PICTURE", "Storage", "IDC_BUTTON_MOTHBALL", "IDC_BUTTON_ROLLOUT",
                         "Maintenance", "IDC_BUTTON_EDIT", "IDC_PANELS", "IDC_PANEL_PICTURE"}));
  EXPECT_EQ(Control<QPushButton>(IDC_BUTTON_MOTHBALL).text(), "Mothball");
  EXPECT_EQ(Control<QPushButton>(IDC_BUTTON_ROLLOUT).text(), "Roll Out");
  EXPECT_EQ(Control<QPushButton>(IDC_BUTTON_EDIT).text(), "Edit");
  EXPECT_EQ(Control<QPushButton>(IDC_PANELS).text(), "Panels");
}

struct UnitsRow {
  const char* name;
  double dpi;
  QRect units;
  QRect pixels;
};

class DialogUnitsTest : public testing::TestWithParam<UnitsRow> {};

TEST_P(DialogUnitsTest, ScaleWithTheLogicalDpi) {
  const ui::DialogUnits units(GetParam().dpi, GetParam().dpi);
  const QRect& in = GetParam().units;
  EXPECT_EQ(units.ToPixels(in.x(), in.y(), in.width(), in.height()), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DialogUnitsTest,
    testing::Values(UnitsRow{"Standard", 96, QRect(167, 178, 154, 90), QRect(251, 289, 231, 146)},
                    UnitsRow{"OneAndAHalf", 144, QRect(167, 178, 154, 90), QRect(376, 434, 347, 219)},
                    UnitsRow{"Double", 192, QRect(16, 19, 138, 241), QRect(48, 62, 414, 783)}),
    [](const testing::TestParamInfo<UnitsRow>& row) { return row.param.name; });

TEST(DialogUnitSizes, DoNotDependOnWhereTheControlStands) {
  const ui::DialogUnits units(96, 96);
  // 12 and 178 units down round differently, yet both pictures are 146 pixels high.
  EXPECT_EQ(units.ToPixels(167, 12, 154, 90).size(), units.ToPixels(167, 178, 154, 90).size());
}

struct FontRow {
  const char* name;
  double templatePointSize;  // the form's font, as a share of the template's 8 points
};

class FontUnitsTest : public testing::TestWithParam<FontRow> {};

TEST_P(FontUnitsTest, FollowTheFontsAverageCharacterAsWindowsMeasuresIt) {
  QFont font = QApplication::font();
  font.setPointSizeF(8 * GetParam().templatePointSize);
  const ui::DialogUnits units = ui::DialogUnits::ForFont(font, 8, nullptr);
  QFont eight = font;
  eight.setPointSize(8);
  const QString sample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const double widthRatio =
      QFontMetricsF(font).horizontalAdvance(sample) / QFontMetricsF(eight).horizontalAdvance(sample);
  const double heightRatio = QFontMetricsF(font).height() / QFontMetricsF(eight).height();
  EXPECT_DOUBLE_EQ(units.BaseX(), 6 * widthRatio);
  EXPECT_DOUBLE_EQ(units.BaseY(), 13 * heightRatio);
  EXPECT_EQ(units.Edge(3), 3) << "frames follow the dpi only";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FontUnitsTest,
                         testing::Values(FontRow{"TemplateSize", 1.0}, FontRow{"OneAndAHalf", 1.5},
                                         FontRow{"Double", 2.0}, FontRow{"Smaller", 0.75}),
                         [](const testing::TestParamInfo<FontRow>& row) { return row.param.name; });

TEST(FontUnits, TheTemplatesEightPointsGiveTheUnitsOfTheDpiWhateverTheFamily) {
  for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}) {
    SCOPED_TRACE(family);
    const ui::DialogUnits units = ui::DialogUnits::ForFont(QFont(family, 8), 8, nullptr);
    EXPECT_DOUBLE_EQ(units.BaseX(), 6);
    EXPECT_DOUBLE_EQ(units.BaseY(), 13);
  }
}

// The desktop's font at another size than its usual 9 points.
class DesktopFontTest : public WindowTest {
 protected:
  DesktopFontTest() {
    QFont larger = saved_;
    larger.setPointSize(18);
    QApplication::setFont(larger);
  }
  ~DesktopFontTest() override { QApplication::setFont(saved_); }

  QFont saved_ = QApplication::font();
};

TEST_F(DesktopFontTest, ATwiceAsLargeDesktopFontGrowsEveryControlTogether) {
  OpenWindow();
  EXPECT_DOUBLE_EQ(View().Form().font().pointSizeF(), 16);
  const QSizeF growth(View().Form().width() / 732.0, View().Form().height() / 449.0);
  EXPECT_GT(growth.width(), 1.7);
  EXPECT_GT(growth.height(), 1.7);
  for (const PlaceRow& row : kPlaces) {
    SCOPED_TRACE(row.name);
    const QRect shown = Control<QWidget>(row.id).geometry();
    EXPECT_NEAR(shown.x(), row.pixels.x() * growth.width(), 2);
    EXPECT_NEAR(shown.y(), row.pixels.y() * growth.height(), 2);
    EXPECT_NEAR(shown.width(), row.pixels.width() * growth.width(), 2);
    EXPECT_NEAR(shown.height(), row.pixels.height() * growth.height(), 2);
  }
  // The frame's first size fits the larger form, as far as the screen has room.
  EXPECT_TRUE(View().viewport()->size() == View().Form().size() ||
              Frame().frameGeometry().size() == Frame().screen()->availableGeometry().size())
      << View().viewport()->size().width() << "x" << View().viewport()->size().height();
}

// How much larger than at 96 dpi the screen draws: 1 unless a test program was started on a
// scaled screen by the ScaledScreens tests below.
double ExpectedScale() {
  const QByteArray scale = qgetenv("AVIMOR_TEST_SCREEN_SCALE");
  return scale.isEmpty() ? 1.0 : scale.toDouble();
}

QSize DevicePixels(QSize size, double scale) {
  return QSize(qRound(size.width() * scale), qRound(size.height() * scale));
}

class DeviceScaleTest : public WindowTest {
 protected:
  DeviceScaleTest() { AddSampleFleet(install_); }
};

TEST_F(DeviceScaleTest, EveryControlIsScaledInDevicePixels) {
  OpenWindow();
  const double scale = ExpectedScale();
  ASSERT_DOUBLE_EQ(View().Form().devicePixelRatioF(), scale);
  for (const PlaceRow& row : kPlaces) {
    SCOPED_TRACE(row.name);
    const QRectF device(QRectF(Control<QWidget>(row.id).geometry()).topLeft() * scale,
                        QSizeF(Control<QWidget>(row.id).geometry().size()) * scale);
    EXPECT_EQ(device, QRectF(QPointF(row.pixels.topLeft()) * scale, QSizeF(row.pixels.size()) * scale));
  }
}

TEST_F(DeviceScaleTest, PicturesAreScaledToTheClientAreaInDevicePixels) {
  OpenWindow();
  const double scale = ExpectedScale();
  ClickEntry(Available(), "Piper J-3 Cub");
  const QImage& shown = Control<ui::PictureControl>(IDC_ACFT_PICTURE).Picture();
  EXPECT_EQ(shown.size(), DevicePixels(QSize(225, 140), scale));
  EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), scale);
  // The picture's own pixels reach the screen one for one: a grab of the control holds them.
  const QImage grabbed = Control<ui::PictureControl>(IDC_ACFT_PICTURE).grab().toImage();
  const int edge = qRound(3 * scale);
  EXPECT_EQ(grabbed.size(), DevicePixels(QSize(231, 146), scale));
  EXPECT_EQ(grabbed.pixelColor(edge + 10, edge + 10), shown.pixelColor(10, 10));
  EXPECT_EQ(grabbed.pixelColor(edge + shown.width() / 2, edge + shown.height() / 2),
            shown.pixelColor(shown.width() / 2, shown.height() / 2));
  // The no-picture image is drawn at its own size, stretched by the screen.
  ClickEntry(Mothballed(), "Mooney Bravo");
  EXPECT_EQ(Control<ui::PictureControl>(IDC_ACFT_PICTURE).Picture().size(), QSize(225, 140));
  EXPECT_DOUBLE_EQ(Control<ui::PictureControl>(IDC_ACFT_PICTURE).Picture().devicePixelRatio(), 1.0);
}

TEST_F(DeviceScaleTest, TheEdgeCoversEveryDevicePixelOfThePictureFrame) {
  OpenWindow();
  const double scale = ExpectedScale();
  auto& picture = Control<ui::PictureControl>(IDC_PANEL_PICTURE);
  const QColor unpainted(0xff, 0x00, 0xff);
  QImage drawn(DevicePixels(picture.size(), scale), QImage::Format_RGB32);
  drawn.setDevicePixelRatio(scale);
  drawn.fill(unpainted);
  picture.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
  const QSet<QRgb> edgeColours = {
      picture.palette().color(QPalette::Mid).rgb(), picture.palette().color(QPalette::Light).rgb(),
      picture.palette().color(QPalette::Shadow).rgb(), picture.palette().color(QPalette::Midlight).rgb()};
  const int edge = static_cast<int>(3 * scale);
  int wrong = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const bool border = std::min({x, y, drawn.width() - 1 - x, drawn.height() - 1 - y}) < edge;
      if (border && !edgeColours.contains(drawn.pixel(x, y)) && wrong++ < 5) {
        ADD_FAILURE() << "border pixel " << x << "," << y << " is "
                      << drawn.pixelColor(x, y).name().toStdString();
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Reads the window's backing store, which the offscreen platform keeps in pixels of 96 dpi: the
// scaled screens below leave it out.
class WindowRepaintTest : public WindowTest {};

TEST_F(WindowRepaintTest, HidingTheToolbarAndStatusBarRepaintsThePicturesFully) {
  OpenWindow();
  for (const int picture : {IDC_ACFT_PICTURE, IDC_PANEL_PICTURE}) {
    for (const int bar : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
      SCOPED_TRACE(testing::Message() << "picture " << picture << ", bar " << bar);
      Command(bar).trigger();
      // A fixed moment for the repaint, not a wait until the pixels agree: waiting for agreement let
      // a picture control that leaves its bottom edge unpainted pass.
      QTest::qWait(50);
      // What the window shows, from its backing store, against the whole window drawn afresh.
      const QImage shown =
          Frame().screen()->grabWindow(Frame().winId()).toImage().convertToFormat(QImage::Format_RGB32);
      const QImage fresh = Frame().grab().toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(shown.size(), fresh.size());
      const QWidget& control = Control<QWidget>(picture);
      const QRect pixels(control.mapTo(&Frame(), QPoint(0, 0)), control.size());
      EXPECT_TRUE(shown.copy(pixels) == fresh.copy(pixels)) << "stale pixels in the picture frame";
    }
  }
}

// The tests of this program, run again on a scaled screen: a 144 dpi screen, which Qt draws at a
// device pixel ratio of 1.5, and QT_SCALE_FACTOR=2.
struct ScreenRow {
  const char* name;
  int logicalDpi;
  const char* scaleFactor;
  double scale;
};

class ScaledScreens : public testing::TestWithParam<ScreenRow> {};

TEST_P(ScaledScreens, EveryTestOfTheFormPassesThere) {
  QProcessEnvironment extra;
  extra.insert("AVIMOR_TEST_SCREEN_SCALE", QString::number(GetParam().scale));
  if (GetParam().scaleFactor != nullptr) {
    extra.insert("QT_SCALE_FACTOR", GetParam().scaleFactor);
  }
  const ChildRun run = RunOnScreen(QSize(3200, 2400), GetParam().logicalDpi, extra,
                                   "-Screens/ScaledScreens.*:WindowRepaintTest.*");
  ASSERT_TRUE(run.finished) << run.output.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains("[  PASSED  ]")) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains("DeviceScaleTest.EveryControlIsScaledInDevicePixels"))
      << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledScreens,
                         testing::Values(ScreenRow{"Dpi144", 144, nullptr, 1.5},
                                         ScreenRow{"ScaleFactor2", 96, "2", 2.0}),
                         [](const testing::TestParamInfo<ScreenRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor::test
