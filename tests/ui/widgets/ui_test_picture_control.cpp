// The picture control: a sunken edge on every pixel of its border, then the picture, drawn at the
// client area's top-left corner at the pixel ratio it was given.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "tests/ui_support/qt_printers.h"
#include "ui/widgets/picture_control.h"

namespace avimor::test {
namespace {

using ui::PictureControl;

const QColor kOuterShadow(0x40, 0x40, 0x40);
const QColor kOuterLight(0xf0, 0xf0, 0xf0);
const QColor kInnerShadow(0x00, 0x00, 0x10);
const QColor kInnerLight(0xd0, 0xd0, 0xe0);
const QColor kClient(0x20, 0x80, 0x20);
// What the parent shows wherever the control paints nothing.
const QColor kUnpainted(0xff, 0x00, 0xff);

struct EdgeRow {
  const char* name;
  int edge;
  QSize size;
};

class PictureEdgeTest : public testing::TestWithParam<EdgeRow> {
 protected:
  PictureEdgeTest() {
    QPalette colours = control_.palette();
    colours.setColor(QPalette::Mid, kOuterShadow);
    colours.setColor(QPalette::Light, kOuterLight);
    colours.setColor(QPalette::Shadow, kInnerShadow);
    colours.setColor(QPalette::Midlight, kInnerLight);
    colours.setColor(QPalette::Window, kClient);
    control_.setPalette(colours);
    control_.resize(GetParam().size);
  }
  // The control drawn over the parent's colour.
  QImage Drawn() {
    QImage image(control_.size(), QImage::Format_RGB32);
    image.fill(kUnpainted);
    control_.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
  }
  // The colour a pixel of the border must have: the rings from outside in, shadow on the top and
  // left sides, light on the bottom and right ones, which own the two corners they share.
  QColor Expected(int x, int y) const {
    const int w = GetParam().size.width();
    const int h = GetParam().size.height();
    const int ring = std::min({x, y, w - 1 - x, h - 1 - y});
    if (ring >= GetParam().edge) {
      return kClient;
    }
    const bool inner = ring == GetParam().edge - 1;
    const bool lightSide = x == w - 1 - ring || y == h - 1 - ring;
    return lightSide ? (inner ? kInnerLight : kOuterLight) : (inner ? kInnerShadow : kOuterShadow);
  }

  PictureControl control_{GetParam().edge, nullptr};
};

TEST_P(PictureEdgeTest, EveryPixelOfTheBorderIsTheSunkenEdge) {
  const QImage drawn = Drawn();
  int wrong = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (drawn.pixelColor(x, y) != Expected(x, y) && wrong++ < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << drawn.pixelColor(x, y).name().toStdString()
                      << ", not " << Expected(x, y).name().toStdString();
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(control_.ClientRect(), QRect(QPoint(GetParam().edge, GetParam().edge),
                                         GetParam().size - QSize(2 * GetParam().edge, 2 * GetParam().edge)));
}

INSTANTIATE_TEST_SUITE_P(Edges, PictureEdgeTest,
                         testing::Values(EdgeRow{"PictureOfTheForm", 3, QSize(231, 146)},
                                         EdgeRow{"TwoRings", 2, QSize(40, 30)},
                                         EdgeRow{"OneRingIsTheInnerOne", 1, QSize(10, 7)},
                                         EdgeRow{"NoEdge", 0, QSize(12, 9)}),
                         [](const testing::TestParamInfo<EdgeRow>& row) { return row.param.name; });

QImage Quarters(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::blue);
  painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::yellow);
  return picture;
}

TEST(PictureDrawing, APictureOfDevicePixelsIsDrawnAtItsPixelRatio) {
  PictureControl control(3, nullptr);
  control.resize(26, 16);
  control.SetPicture(Quarters(QSize(40, 20)), 2.0);
  QImage drawn(control.size() * 2, QImage::Format_RGB32);
  drawn.setDevicePixelRatio(2.0);
  drawn.fill(kUnpainted);
  control.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
  // The client area is 20 by 10 here, 40 by 20 device pixels: the picture fills it pixel for
  // pixel, its yellow quarter 20 by 10 device pixels from the client's corner at 6,6.
  EXPECT_EQ(drawn.pixelColor(6, 6), QColor(Qt::yellow));
  EXPECT_EQ(drawn.pixelColor(6 + 19, 6 + 9), QColor(Qt::yellow));
  EXPECT_EQ(drawn.pixelColor(6 + 20, 6 + 9), QColor(Qt::blue));
  EXPECT_EQ(drawn.pixelColor(6 + 19, 6 + 10), QColor(Qt::blue));
  EXPECT_EQ(drawn.pixelColor(6 + 39, 6 + 19), QColor(Qt::blue));
  EXPECT_EQ(control.Picture().devicePixelRatio(), 2.0);
}

TEST(PictureDrawing, APictureAtItsOwnSizeIsDrawnOnePixelToAPixel) {
  PictureControl control(3, nullptr);
  control.resize(26, 16);
  control.SetPicture(Quarters(QSize(20, 10)));
  QImage drawn(control.size(), QImage::Format_RGB32);
  drawn.fill(kUnpainted);
  control.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
  EXPECT_EQ(drawn.pixelColor(3 + 9, 3 + 4), QColor(Qt::yellow));
  EXPECT_EQ(drawn.pixelColor(3 + 10, 3 + 4), QColor(Qt::blue));
  EXPECT_EQ(drawn.pixelColor(3 + 19, 3 + 9), QColor(Qt::blue));
}

}  // namespace
}  // namespace avimor::test
