// Pictures written out as binary PPM, for tools that compare decoded pixels.
#include <string>

#include "platform/image/image.h"

namespace avimor::platform {

std::string EncodePpm(const Picture& picture) {
  std::string ppm =
      "P6\n" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n255\n";
  ppm.reserve(ppm.size() + static_cast<std::size_t>(picture.Width()) * picture.Height() * 3);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Argb color = picture.ColorAt(x, y);
      ppm += static_cast<char>(RedOf(color));
      ppm += static_cast<char>(GreenOf(color));
      ppm += static_cast<char>(BlueOf(color));
    }
  }
  return ppm;
}

}  // namespace avimor::platform
