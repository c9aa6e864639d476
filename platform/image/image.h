// The image kit: the picture holder, decoding by content, bilinear resizing and copies of bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace avimor::platform {

// A colour as the value 0xAARRGGBB: the layout of Qt's QRgb, so a palette converts as it is.
using Argb = std::uint32_t;

constexpr Argb MakeArgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255) {
  return (Argb{alpha} << 24) | (Argb{red} << 16) | (Argb{green} << 8) | Argb{blue};
}
constexpr std::uint8_t AlphaOf(Argb color) {
  return static_cast<std::uint8_t>(color >> 24);
}
constexpr std::uint8_t RedOf(Argb color) {
  return static_cast<std::uint8_t>(color >> 16);
}
constexpr std::uint8_t GreenOf(Argb color) {
  return static_cast<std::uint8_t>(color >> 8);
}
constexpr std::uint8_t BlueOf(Argb color) {
  return static_cast<std::uint8_t>(color);
}

// What went wrong; the numbers are shown to the user ("Error %d decoding %s: %s") and stay fixed.
enum class PictureErrorCode : int {
  kOpenFailed = 1,     // "Opening <path> failed": missing, not a regular file, no access
  kReadFailed = 2,     // "Reading <path> failed"
  kUnknownFormat = 3,  // the contents are none of the formats the kit reads
  kTooLarge = 4,       // more pixels than kMaxPicturePixels, or a file above kMaxPictureFileBytes
  kDamaged = 5,        // truncated or inconsistent data
  kUnsupported = 6,    // a valid file using a variant the kit does not read (e.g. CMYK JPEG)
  kInvalidSize = 7,    // a width or height of zero or less (in a file, or asked of ResizePicture)
};

class PictureError : public std::runtime_error {
 public:
  PictureError(PictureErrorCode code, const std::string& text) : std::runtime_error(text), code_(code) {}
  PictureErrorCode Code() const { return code_; }
  int Number() const { return static_cast<int>(code_); }

 private:
  PictureErrorCode code_;
};

// Pictures beside aircraft are small; these bounds keep a hostile file from costing more than
// a few hundred megabytes. They are checked before anything of that size is allocated.
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{32} << 20;  // 128 MiB at 32 bits
// Room for an uncompressed 32-bit BMP of the largest picture.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{160} << 20;

// A device-independent bitmap. Rows are stored top-down, each starting on a 4-byte boundary
// (Stride() bytes apart). Bits per pixel is one of:
//   1   palette indices packed 8 to a byte, most significant bit first (QImage::Format_Mono)
//   8   one palette index a byte (QImage::Format_Indexed8)
//   24  bytes blue, green, red; always opaque (QImage::Format_BGR888)
//   32  bytes blue, green, red, alpha, alpha not premultiplied; on little-endian machines this
//       is the value 0xAARRGGBB a pixel (QImage::Format_ARGB32)
// At 1 and 8 bits the palette has exactly 2 or 256 entries (entries a file does not define are
// opaque black), so every index names a colour. Palette entries may carry alpha (a GIF's
// transparent colour, a PNG's tRNS chunk).
class Picture {
 public:
  // The empty picture (0 by 0, no pixels), what a holder holds before its first picture.
  Picture() = default;
  // A picture of that size with every index 0 (or every pixel 0) and an opaque black palette.
  // Throws PictureError: kInvalidSize for a side of zero or less, kTooLarge above
  // kMaxPicturePixels. bitsPerPixel must be 1, 8, 24 or 32.
  Picture(int width, int height, int bitsPerPixel);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  std::size_t Stride() const { return stride_; }
  bool IsEmpty() const { return width_ == 0; }

  std::span<const Argb> Palette() const { return palette_; }
  std::span<Argb> Palette() { return palette_; }
  const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  // Every row, Stride() * Height() bytes.
  std::span<const std::uint8_t> Pixels() const { return pixels_; }

  // The colour of one pixel, whatever the depth; x and y must lie inside the picture.
  Argb ColorAt(int x, int y) const;
  // True when some pixel may be less than opaque: always at 32 bits, at 1 and 8 bits when a
  // palette entry is.
  bool HasAlpha() const;

 private:
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  std::size_t stride_ = 0;
  std::vector<Argb> palette_;
  std::vector<std::uint8_t> pixels_;
};

// Decodes a picture file by its contents, never by its name: BMP, PNG, JPEG, GIF (first frame)
// or TIFF. The depth suits the file: 1 bit for 1-bit BMP and PNG, 8 bits for other paletted and
// grey pictures and for GIF, 24 bits for opaque true colour, 32 bits when the file has alpha.
// Throws PictureError; a file that cannot be opened gives kOpenFailed, "Opening <path> failed",
// one that cannot be read kReadFailed, "Reading <path> failed". <path> is `shownPath`, the path
// as the user knows it (the Windows form Avimor shows), or the file's own path.
Picture DecodePictureFile(const std::filesystem::path& file, std::string_view shownPath);
Picture DecodePictureFile(const std::filesystem::path& file);
// The same for a picture held in memory (a resource of the program).
Picture DecodePictureResource(std::span<const std::uint8_t> bytes);

// Resamples the picture in place to exactly width by height pixels with a bilinear filter; the
// aspect ratio is not kept. The result has 32 bits when the picture had alpha, else 24.
// Throws PictureError (kInvalidSize for a size of zero or less, or an empty picture).
void ResizePicture(Picture& picture, int width, int height);

// A copy of a Windows bitmap given as the bytes of a BMP file, with the depths a device
// -independent copy of a bitmap gets: above 8 bits it becomes 32 bits, 2 to 7 bits become 8,
// 1 and 8 bits stay. Throws PictureError when the bytes are not a readable BMP file.
Picture CopyFromBitmap(std::span<const std::uint8_t> bmpFile);

// The picture as a binary PPM (P6, 8 bits a channel, alpha dropped).
std::string EncodePpm(const Picture& picture);

}  // namespace avimor::platform
