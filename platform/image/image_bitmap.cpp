// Copies of Windows bitmaps, with the depths a device-independent copy of one gets.
#include "platform/image/image_formats.h"

namespace avimor::platform {

Picture CopyFromBitmap(std::span<const std::uint8_t> bmpFile) {
  // The BMP decoder already gives 1 bit for 1 and 8 bits for 2 to 8; above 8 bits only
  // 24 (opaque true colour) remains to become 32.
  Picture bitmap = image_detail::DecodeBmp(bmpFile);
  return bitmap.BitsPerPixel() == 24 ? image_detail::ToTrueColor(bitmap, 32) : bitmap;
}

}  // namespace avimor::platform
