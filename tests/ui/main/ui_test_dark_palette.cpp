// In a dark palette Avimor's own pictures follow it: the no-picture image, the UP and DN arrows
// of the Applications page and the context-help arrow are drawn light on dark.
#include <QApplication>
#include <QPushButton>

#include "resources/preferences_dialogs.h"
#include "tests/ui_support/preferences_fixture.h"
#include "tests/ui_support/sample_fleet.h"
#include "ui/widgets/palette_pictures.h"

namespace avimor::test {
namespace {

using namespace resources;

QPalette DarkPalette() {
  QPalette dark;
  for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(0x35, 0x35, 0x35)},
                                     {QPalette::WindowText, QColor(0xee, 0xee, 0xee)},
                                     {QPalette::Base, QColor(0x2a, 0x2a, 0x2a)},
                                     {QPalette::Text, QColor(0xee, 0xee, 0xee)},
                                     {QPalette::Button, QColor(0x35, 0x35, 0x35)},
                                     {QPalette::ButtonText, QColor(0xee, 0xee, 0xee)}}) {
    dark.setColor(role, colour);
  }
  return dark;
}

// The mean lightness of a picture, 0 to 255.
int Lightness(const QImage& picture) {
  long long sum = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      sum += QColor(picture.pixel(x, y)).lightness();
    }
  }
  return static_cast<int>(sum /
                          std::max<long long>(1, static_cast<long long>(picture.width()) * picture.height()));
}

class DarkPaletteTest : public PreferencesTest {
 protected:
  DarkPaletteTest() {
    AddSampleFleet(install_);
    QApplication::setPalette(DarkPalette());
  }
  ~DarkPaletteTest() override { QApplication::setPalette(saved_); }

  QPalette saved_ = QApplication::palette();
};

TEST(PalettePictures, ALightPaletteKeepsThePictureAndADarkOneTurnsItsGreysOnly) {
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(0xf0, 0xf0, 0xf0));
  picture.setPixel(1, 0, qRgb(0x20, 0x40, 0xe0));
  EXPECT_FALSE(ui::IsDarkPalette(QPalette(Qt::white)));
  EXPECT_EQ(ui::ForPalette(picture, QPalette(Qt::white)), picture);
  ASSERT_TRUE(ui::IsDarkPalette(DarkPalette()));
  const QImage turned = ui::ForPalette(picture, DarkPalette());
  EXPECT_EQ(QColor(turned.pixel(0, 0)).lightness(), 0x0f);
  EXPECT_EQ(QColor(turned.pixel(1, 0)), QColor(0x20, 0x40, 0xe0)) << "a colour keeps its hue";
}

TEST_F(DarkPaletteTest, TheNoPicturePictureIsDark) {
  OpenWindow();
  ASSERT_GT(Lightness(DefaultPicture()), 160);
  for (const int picture : {IDC_ACFT_PICTURE, IDC_PANEL_PICTURE}) {
    EXPECT_LT(Lightness(Shown(picture)), 96) << picture;
  }
  ClickEntry(Mothballed(), "Mooney Bravo");
  EXPECT_LT(Lightness(Shown(IDC_PANEL_PICTURE)), 96) << "the default picture again after a selection";
}

TEST_F(DarkPaletteTest, TheArrowsAndTheHelpArrowAreLightOnDark) {
  OpenWindow();
  const QImage help =
      Command(ID_CONTEXT_HELP).icon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
  // The arrow's fill, white in a light palette.
  EXPECT_LT(QColor(help.pixel(3, 8)).lightness(), 96);
  Preferences([](ui::CPrefsPropSheet& sheet) {
    ShowTab(sheet, kApplicationsTab);
    for (const int id : {IDC_APP_UP, IDC_APP_DOWN}) {
      const QImage arrow =
          In<QPushButton>(sheet.ApplicationsPage(), id).icon().pixmap(QSize(15, 60)).toImage();
      ASSERT_EQ(arrow.size(), QSize(15, 60));
      EXPECT_LT(QColor(arrow.pixel(0, 0)).lightness(), 96) << "the face is dark";
      EXPECT_GT(QColor(arrow.pixel(7, 30)).lightness(), 160) << "the arrow is light";
    }
    ClickCancel(sheet);
  });
}

}  // namespace
}  // namespace avimor::test
