// The About sheet on a high-density screen: the double-size drawing, scaled to the frame's device
// pixels, so that the picture is sharp; the layout keeps its logical size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/ui_support/qt_printers.h"
#include "ui/dialogs/about/about_prop_sheet.h"

namespace avimor::test {
namespace {

// Set before main() makes the application, so that the screen has two device pixels to a pixel.
const bool kDoubleDensity = qputenv("QT_SCALE_FACTOR", "2");

TEST(AboutSheetHighDensity, ThePictureIsTheDoubleDrawingAtTheFramesDevicePixels) {
  ASSERT_TRUE(kDoubleDensity);
  ui::CAboutPropSheet sheet(ui::kAboutSheetCaption, nullptr, 0);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  ASSERT_EQ(sheet.devicePixelRatioF(), 2.0);
  const ui::CAboutPage& page = sheet.AboutPage();
  EXPECT_EQ(QSize(page.Picture().Width(), page.Picture().Height()), QSize(616, 226));
  EXPECT_EQ(page.size(), ui::DialogUnits(96, 96).ToPixels(221, 157)) << "the layout stays in logical pixels";
  const QImage& shown = page.PictureArea().Picture();
  EXPECT_EQ(shown.devicePixelRatio(), 2.0);
  EXPECT_EQ(shown.size(), page.PictureArea().ClientRect().size() * 2);
  sheet.close();
}

}  // namespace
}  // namespace avimor::test
