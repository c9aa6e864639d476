/*
 * Wraps the holder's pixels in a QImage of the matching format and returns a deep copy.
 */
#include "ui/widgets/picture_image.h"

namespace avimor::ui {
namespace {

QImage::Format FormatOf(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return QImage::Format_Mono;
    case 8:
      return QImage::Format_Indexed8;
    case 24:
      return QImage::Format_BGR888;
    default:
      return QImage::Format_ARGB32;
  }
}

}  // namespace

QImage ToQImage(const platform::Picture& picture) {
  if (picture.IsEmpty()) {
    return {};
  }
  // This view only borrows the holder's bytes; the copy below lets the result outlive them.
  const QImage view(picture.Pixels().data(), picture.Width(), picture.Height(),
                    static_cast<qsizetype>(picture.Stride()), FormatOf(picture.BitsPerPixel()));
  QImage copy = view.copy();
  // Pixels of 8 bits or fewer are palette indexes, meaningless without the colour table.
  if (picture.BitsPerPixel() <= 8) {
    const auto palette = picture.Palette();
    copy.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
  }
  return copy;
}

}  // namespace avimor::ui
