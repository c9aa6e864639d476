// Bilinear resampling to exactly the size asked.
#include <algorithm>
#include <vector>

#include "platform/image/image_formats.h"

namespace avimor::platform {
namespace {

// The two source pixels an output pixel lies between, and the weight of the second in 1/256.
struct Tap {
  int first = 0;
  int second = 0;
  std::uint32_t weight = 0;
};

// Pixel centres are matched: output pixel i sits at source position (i + 0.5) * from / to - 0.5,
// held at the edges.
std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<std::size_t>(to));
  const std::int64_t last = (std::int64_t{from} - 1) * 256;
  for (int i = 0; i < to; ++i) {
    const std::int64_t position = ((2 * std::int64_t{i} + 1) * from * 256) / (2 * std::int64_t{to}) - 128;
    const std::int64_t held = std::clamp<std::int64_t>(position, 0, last);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = static_cast<int>(held / 256);
    tap.second = std::min(tap.first + 1, from - 1);
    tap.weight = static_cast<std::uint32_t>(held % 256);
  }
  return taps;
}

// Sums of four weighted neighbours; the weights add up to 65536. With alpha the colours are
// weighted by their alpha too, so a transparent pixel's colour does not bleed into its neighbours.
struct Blend {
  std::uint64_t alpha = 0;
  std::uint64_t red = 0;
  std::uint64_t green = 0;
  std::uint64_t blue = 0;

  void Add(Argb color, std::uint64_t weight, bool withAlpha) {
    const std::uint64_t a = AlphaOf(color);
    const std::uint64_t colourWeight = withAlpha ? weight * a : weight;
    alpha += weight * a;
    red += colourWeight * RedOf(color);
    green += colourWeight * GreenOf(color);
    blue += colourWeight * BlueOf(color);
  }

  Argb Result(bool withAlpha) const {
    if (!withAlpha) {
      return MakeArgb(Rounded(red, 65536), Rounded(green, 65536), Rounded(blue, 65536));
    }
    if (alpha == 0) {
      return MakeArgb(0, 0, 0, 0);
    }
    return MakeArgb(Rounded(red, alpha), Rounded(green, alpha), Rounded(blue, alpha), Rounded(alpha, 65536));
  }

  static std::uint8_t Rounded(std::uint64_t sum, std::uint64_t divisor) {
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (sum + divisor / 2) / divisor));
  }
};

}  // namespace

void ResizePicture(Picture& picture, int width, int height) {
  image_detail::CheckPictureSize(picture.Width(), picture.Height());
  const bool withAlpha = picture.HasAlpha();
  Picture result(width, height, withAlpha ? 32 : 24);
  const std::vector<Tap> columns = Taps(picture.Width(), width);
  const std::vector<Tap> rows = Taps(picture.Height(), height);
  for (int y = 0; y < height; ++y) {
    const Tap& row = rows[static_cast<std::size_t>(y)];
    const std::uint64_t below = row.weight;
    const std::uint64_t above = 256 - below;
    std::uint8_t* target = result.Row(y);
    for (int x = 0; x < width; ++x) {
      const Tap& column = columns[static_cast<std::size_t>(x)];
      const std::uint64_t right = column.weight;
      const std::uint64_t left = 256 - right;
      Blend blend;
      blend.Add(picture.ColorAt(column.first, row.first), left * above, withAlpha);
      blend.Add(picture.ColorAt(column.second, row.first), right * above, withAlpha);
      blend.Add(picture.ColorAt(column.first, row.second), left * below, withAlpha);
      blend.Add(picture.ColorAt(column.second, row.second), right * below, withAlpha);
      image_detail::StoreTrueColor(target, x, result.BitsPerPixel(), blend.Result(withAlpha));
    }
  }
  picture = std::move(result);
}

}  // namespace avimor::platform
