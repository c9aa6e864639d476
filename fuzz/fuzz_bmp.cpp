// Feeds arbitrary bytes to our own BMP decoder and resamples what it gives back.
#include <cstddef>
#include <cstdint>

#include "platform/image/image_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace avimor::platform;
  try {
    Picture picture = image_detail::DecodeBmp({data, size});
    ResizePicture(picture, 7, 5);
  } catch (const PictureError&) {
  }
  return 0;
}
