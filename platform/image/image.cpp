// The picture holder and the checks every decoder shares.
#include "platform/image/image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/image/image_formats.h"

namespace avimor::platform {

namespace image_detail {

void CheckPictureSize(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) {
    throw PictureError(PictureErrorCode::kInvalidSize, "Invalid picture size " + std::to_string(width) +
                                                           " by " + std::to_string(height) + " pixels");
  }
  // Both sides are below 2^63, so dividing first keeps the product from overflowing.
  if (static_cast<std::uint64_t>(width) > kMaxPicturePixels / static_cast<std::uint64_t>(height)) {
    throw PictureError(PictureErrorCode::kTooLarge, "Picture too large: " + std::to_string(width) + " by " +
                                                        std::to_string(height) + " pixels");
  }
}

Picture ToTrueColor(const Picture& picture, int bitsPerPixel) {
  Picture copy(picture.Width(), picture.Height(), bitsPerPixel);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      StoreTrueColor(copy.Row(y), x, bitsPerPixel, picture.ColorAt(x, y));
    }
  }
  return copy;
}

void ThrowDamaged(std::string_view format, std::string_view detail) {
  throw PictureError(PictureErrorCode::kDamaged,
                     "Damaged " + std::string(format) + " picture: " + std::string(detail));
}

void ThrowUnsupported(std::string_view format, std::string_view detail) {
  throw PictureError(PictureErrorCode::kUnsupported,
                     "Unsupported " + std::string(format) + " picture: " + std::string(detail));
}

}  // namespace image_detail

Picture::Picture(int width, int height, int bitsPerPixel) {
  if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) {
    throw std::invalid_argument("Picture: bits per pixel must be 1, 8, 24 or 32");
  }
  image_detail::CheckPictureSize(width, height);
  width_ = width;
  height_ = height;
  bitsPerPixel_ = bitsPerPixel;
  const std::size_t rowBits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel);
  stride_ = (rowBits + 31) / 32 * 4;
  pixels_.assign(stride_ * static_cast<std::size_t>(height), 0);
  if (bitsPerPixel <= 8) {
    palette_.assign(std::size_t{1} << bitsPerPixel, MakeArgb(0, 0, 0));
  }
}

Argb Picture::ColorAt(int x, int y) const {
  const std::uint8_t* row = Row(y);
  switch (bitsPerPixel_) {
    case 1:
      return palette_[(row[x / 8] >> (7 - x % 8)) & 1];
    case 8:
      return palette_[row[x]];
    case 24: {
      const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 3;
      return MakeArgb(pixel[2], pixel[1], pixel[0]);
    }
    default: {
      const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
      return MakeArgb(pixel[2], pixel[1], pixel[0], pixel[3]);
    }
  }
}

bool Picture::HasAlpha() const {
  if (bitsPerPixel_ == 32) {
    return true;
  }
  return std::any_of(palette_.begin(), palette_.end(), [](Argb color) { return AlphaOf(color) != 255; });
}

}  // namespace avimor::platform
