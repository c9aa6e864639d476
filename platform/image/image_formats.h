// Inside the image kit: the decoder of each format and the helpers they share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/image/image.h"

namespace avimor::platform::image_detail {

// Each decoder reads one whole file held in memory and throws PictureError on any failure.
Picture DecodeBmp(std::span<const std::uint8_t> bytes);
Picture DecodePng(std::span<const std::uint8_t> bytes);
Picture DecodeJpeg(std::span<const std::uint8_t> bytes);
Picture DecodeGif(std::span<const std::uint8_t> bytes);
Picture DecodeTiff(std::span<const std::uint8_t> bytes);

// Throws kInvalidSize or kTooLarge unless a width by height picture may be allocated. Decoders
// call it with the size a file declares before they allocate anything of that size.
void CheckPictureSize(std::int64_t width, std::int64_t height);

// The same pixels at 24 or 32 bits.
Picture ToTrueColor(const Picture& picture, int bitsPerPixel);

[[noreturn]] void ThrowDamaged(std::string_view format, std::string_view detail);
[[noreturn]] void ThrowUnsupported(std::string_view format, std::string_view detail);

// A file held in memory as a library's read callbacks consume it.
struct MemoryInput {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

// Stores a colour into a 24-bit (blue, green, red) or 32-bit (blue, green, red, alpha) row.
inline void StoreTrueColor(std::uint8_t* row, int x, int bitsPerPixel, Argb color) {
  const int bytesPerPixel = bitsPerPixel / 8;
  std::uint8_t* pixel = row + static_cast<std::size_t>(x) * bytesPerPixel;
  pixel[0] = BlueOf(color);
  pixel[1] = GreenOf(color);
  pixel[2] = RedOf(color);
  if (bytesPerPixel == 4) {
    pixel[3] = AlphaOf(color);
  }
}

}  // namespace avimor::platform::image_detail
