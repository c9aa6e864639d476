// Feeds arbitrary bytes to the by-contents decoder (every format) and resamples what it gives
// back.
#include <cstddef>
#include <cstdint>

#include "platform/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace avimor::platform;
  try {
    Picture picture = DecodePictureResource({data, size});
    ResizePicture(picture, 7, 5);
  } catch (const PictureError&) {
  }
  return 0;
}
