/*
 * Recolours a picture for a dark palette by mirroring the lightness of its weakly saturated pixels
 * in a copy.
 */
#include "ui/widgets/palette_pictures.h"

#include <QColor>

namespace avimor::ui {
namespace {

// Below this HSL saturation a pixel counts as a grey; the pictures' tinted greys stay under it.
constexpr int kGreyestSaturation = 96;

}  // namespace

// Equal lightness counts as light, so such a palette leaves pictures unturned.
bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QImage ForPalette(const QImage& picture, const QPalette& palette) {
  if (!IsDarkPalette(palette) || picture.isNull()) {
    return picture;
  }
  // ARGB32 lets the loop read each line as QRgb whatever the source format, paletted included;
  // scanLine() detaches, so the caller's image stays unchanged.
  QImage turned = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < turned.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(turned.scanLine(y));
    for (int x = 0; x < turned.width(); ++x) {
      const QColor colour = QColor::fromRgba(line[x]);
      if (colour.hslSaturation() < kGreyestSaturation) {
        // Lightness 230 becomes 25; a pure grey's hue of -1 is accepted by fromHsl().
        line[x] =
            QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), 255 - colour.lightness(), colour.alpha())
                .rgba();
      }
    }
  }
  turned.setDevicePixelRatio(picture.devicePixelRatio());
  return turned;
}

}  // namespace avimor::ui
