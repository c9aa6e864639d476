// BMP files, read by our own decoder: Windows headers (40 to 124 bytes), OS/2 1.x and 2.x headers,
// 1, 4, 8, 16, 24 and 32 bits, RLE4, RLE8 and bit fields, rows stored bottom-up or top-down.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/image/image_formats.h"

namespace avimor::platform::image_detail {
namespace {

constexpr std::string_view kBmp = "BMP";
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kMasksOffset =
    kFileHeaderSize + 40;  // after a 40-byte header, or inside a longer one

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

struct ChannelMasks {
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  std::uint32_t alpha = 0;
};

// Where everything is in one file, read from its headers.
struct BmpLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = kRgb;
  ChannelMasks masks;
  std::uint64_t paletteOffset = 0;
  std::uint64_t paletteEntrySize = 4;
  std::uint64_t paletteCount = 0;
  std::uint64_t pixelOffset = 0;
};

bool Holds(std::span<const std::uint8_t> bytes, std::uint64_t offset, std::uint64_t count) {
  return offset <= bytes.size() && count <= bytes.size() - offset;
}

std::uint32_t LittleEndian(const std::uint8_t* field, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | field[i];
  }
  return value;
}

// Header fields; a header that ends early is a damaged file.
std::uint32_t Field(std::span<const std::uint8_t> bytes, std::uint64_t offset, int size) {
  if (!Holds(bytes, offset, static_cast<std::uint64_t>(size))) {
    ThrowDamaged(kBmp, "header truncated");
  }
  return LittleEndian(bytes.data() + offset, size);
}

bool IsWindowsHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

void ReadWindowsHeader(std::span<const std::uint8_t> bytes, std::uint32_t headerSize, BmpLayout& layout,
                       std::uint64_t& colorsUsed) {
  layout.width = static_cast<std::int32_t>(Field(bytes, 18, 4));
  const std::int64_t height = static_cast<std::int32_t>(Field(bytes, 22, 4));
  layout.topDown = height < 0;
  layout.height = layout.topDown ? -height : height;
  layout.bitCount = static_cast<int>(Field(bytes, 28, 2));
  layout.compression = Field(bytes, 30, 4);
  colorsUsed = Field(bytes, 46, 4);
  layout.paletteOffset = kFileHeaderSize + headerSize;
  if (layout.compression == kBitFields || layout.compression == kAlphaBitFields) {
    layout.masks.red = Field(bytes, kMasksOffset, 4);
    layout.masks.green = Field(bytes, kMasksOffset + 4, 4);
    layout.masks.blue = Field(bytes, kMasksOffset + 8, 4);
    const bool hasAlphaMask = layout.compression == kAlphaBitFields || headerSize >= 56;
    if (hasAlphaMask) {
      layout.masks.alpha = Field(bytes, kMasksOffset + 12, 4);
    }
    if (headerSize == 40) {
      layout.paletteOffset += layout.compression == kAlphaBitFields ? 16 : 12;
    }
  }
}

// OS/2 2.x: Windows-like fields, but fewer of them, unsigned sizes and other compression codes.
void ReadOs2Header(std::span<const std::uint8_t> bytes, std::uint32_t headerSize, BmpLayout& layout,
                   std::uint64_t& colorsUsed) {
  layout.width = Field(bytes, 18, 4);
  layout.height = Field(bytes, 22, 4);
  layout.bitCount = static_cast<int>(Field(bytes, 28, 2));
  layout.compression = headerSize >= 20 ? Field(bytes, 30, 4) : kRgb;
  if (layout.compression > kRle4) {
    ThrowUnsupported(kBmp, "OS/2 compression " + std::to_string(layout.compression));
  }
  colorsUsed = headerSize >= 36 ? Field(bytes, 46, 4) : 0;
  layout.paletteOffset = kFileHeaderSize + headerSize;
}

void CheckDepth(const BmpLayout& layout) {
  const int bits = layout.bitCount;
  bool valid = false;
  switch (layout.compression) {
    case kRgb:
      valid = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
      break;
    case kRle8:
      valid = bits == 8;
      break;
    case kRle4:
      valid = bits == 4;
      break;
    case kBitFields:
    case kAlphaBitFields:
      valid = bits == 16 || bits == 32;
      break;
    default:
      ThrowUnsupported(kBmp, "compression " + std::to_string(layout.compression));
  }
  if (!valid) {
    ThrowUnsupported(kBmp, std::to_string(bits) + " bits per pixel with compression " +
                               std::to_string(layout.compression));
  }
}

BmpLayout ReadLayout(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    throw PictureError(PictureErrorCode::kUnknownFormat, "Unknown picture format");
  }
  BmpLayout layout;
  layout.pixelOffset = Field(bytes, 10, 4);
  const std::uint32_t headerSize = Field(bytes, 14, 4);
  if (!Holds(bytes, kFileHeaderSize, headerSize)) {
    ThrowDamaged(kBmp, "header truncated");
  }
  std::uint64_t colorsUsed = 0;
  if (headerSize == 12) {
    layout.width = Field(bytes, 18, 2);
    layout.height = Field(bytes, 20, 2);
    layout.bitCount = static_cast<int>(Field(bytes, 24, 2));
    layout.paletteOffset = kFileHeaderSize + headerSize;
    layout.paletteEntrySize = 3;
  } else if (IsWindowsHeaderSize(headerSize)) {
    ReadWindowsHeader(bytes, headerSize, layout, colorsUsed);
  } else if (headerSize >= 16 && headerSize <= 64) {
    ReadOs2Header(bytes, headerSize, layout, colorsUsed);
  } else {
    ThrowUnsupported(kBmp, "header of " + std::to_string(headerSize) + " bytes");
  }
  CheckDepth(layout);
  if (layout.compression == kRgb && layout.bitCount == 16) {
    layout.masks = {0x7C00, 0x03E0, 0x001F, 0};
  } else if (layout.compression == kRgb && layout.bitCount == 32) {
    layout.masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
  }

  if (layout.pixelOffset < layout.paletteOffset || layout.pixelOffset > bytes.size()) {
    ThrowDamaged(kBmp, "pixel data offset " + std::to_string(layout.pixelOffset) + " outside the file");
  }
  if (layout.bitCount <= 8) {
    const std::uint64_t fullPalette = std::uint64_t{1} << layout.bitCount;
    const std::uint64_t declared = colorsUsed == 0 ? fullPalette : std::min(colorsUsed, fullPalette);
    // Some writers store fewer entries than they declare; what lies before the pixels is used.
    const std::uint64_t stored = (layout.pixelOffset - layout.paletteOffset) / layout.paletteEntrySize;
    layout.paletteCount = std::min(declared, stored);
  }
  return layout;
}

void CopyPalette(std::span<const std::uint8_t> bytes, const BmpLayout& layout, Picture& picture) {
  std::span<Argb> palette = picture.Palette();
  for (std::uint64_t i = 0; i < layout.paletteCount; ++i) {
    const std::uint8_t* entry = bytes.data() + layout.paletteOffset + i * layout.paletteEntrySize;
    palette[i] = MakeArgb(entry[2], entry[1], entry[0]);
  }
}

std::uint8_t Nibble(const std::uint8_t* packed, std::int64_t index) {
  const std::uint8_t byte = packed[index / 2];
  return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

int PictureRow(const BmpLayout& layout, std::int64_t storedRow) {
  return static_cast<int>(layout.topDown ? storedRow : layout.height - 1 - storedRow);
}

// One channel of a bit-field pixel, scaled to 0..255.
class Channel {
 public:
  explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), max_(mask >> shift_) {}
  bool Present() const { return mask_ != 0; }
  std::uint8_t Value(std::uint32_t pixel) const {
    if (max_ == 0) {
      return 0;
    }
    const std::uint64_t raw = (pixel & mask_) >> shift_;
    return static_cast<std::uint8_t>((raw * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::uint64_t max_;
};

// Writers that declare an alpha mask but leave every alpha at zero mean an opaque picture.
void OpaqueWhenAlphaUnused(Picture& picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.Row(y)[x * 4 + 3] != 0) {
        return;
      }
    }
  }
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      picture.Row(y)[x * 4 + 3] = 255;
    }
  }
}

Picture DecodeUncompressed(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
  const std::uint64_t rowBits = static_cast<std::uint64_t>(layout.width) * layout.bitCount;
  const std::uint64_t storedRowBytes = (rowBits + 31) / 32 * 4;
  const std::uint64_t usedRowBytes = (rowBits + 7) / 8;
  // The last row's padding is often left out; its pixels are not.
  const std::uint64_t needed = storedRowBytes * static_cast<std::uint64_t>(layout.height - 1) + usedRowBytes;
  if (needed > bytes.size() - layout.pixelOffset) {
    ThrowDamaged(kBmp, "pixel data truncated");
  }

  const bool alpha = layout.masks.alpha != 0;
  const int depth = layout.bitCount == 1 ? 1 : layout.bitCount <= 8 ? 8 : alpha ? 32 : 24;
  Picture picture(static_cast<int>(layout.width), static_cast<int>(layout.height), depth);
  CopyPalette(bytes, layout, picture);
  const Channel red(layout.masks.red), green(layout.masks.green), blue(layout.masks.blue),
      alphaChannel(layout.masks.alpha);
  const int width = picture.Width();
  for (std::int64_t stored = 0; stored < layout.height; ++stored) {
    const std::uint8_t* source = bytes.data() + layout.pixelOffset + stored * storedRowBytes;
    std::uint8_t* row = picture.Row(PictureRow(layout, stored));
    switch (layout.bitCount) {
      case 1:
      case 8:
      case 24:
        std::memcpy(row, source, usedRowBytes);
        break;
      case 4:
        for (int x = 0; x < width; ++x) {
          row[x] = Nibble(source, x);
        }
        break;
      default: {
        const int pixelBytes = layout.bitCount / 8;
        for (int x = 0; x < width; ++x) {
          const std::uint32_t pixel =
              LittleEndian(source + static_cast<std::size_t>(x) * pixelBytes, pixelBytes);
          const std::uint8_t a = alphaChannel.Present() ? alphaChannel.Value(pixel) : 255;
          StoreTrueColor(row, x, depth, MakeArgb(red.Value(pixel), green.Value(pixel), blue.Value(pixel), a));
        }
      }
    }
  }
  if (alpha) {
    OpaqueWhenAlphaUnused(picture);
  }
  return picture;
}

// RLE8 and RLE4. Pixels the data skips (end of line, delta, end of bitmap) keep index 0; runs
// past the end of a row are cut off.
Picture DecodeRunLength(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
  Picture picture(static_cast<int>(layout.width), static_cast<int>(layout.height), 8);
  CopyPalette(bytes, layout, picture);
  const bool rle4 = layout.compression == kRle4;
  const std::int64_t width = layout.width;
  const std::uint8_t* data = bytes.data();
  std::uint64_t pos = layout.pixelOffset;
  std::int64_t x = 0;
  std::int64_t row = 0;
  auto need = [&](std::uint64_t count) {
    if (count > bytes.size() - pos) {
      ThrowDamaged(kBmp, "compressed data truncated");
    }
  };
  while (row < layout.height) {
    need(2);
    const std::uint8_t count = data[pos];
    const std::uint8_t code = data[pos + 1];
    pos += 2;
    if (count > 0) {
      std::uint8_t* target = picture.Row(PictureRow(layout, row));
      for (int i = 0; i < count && x < width; ++i, ++x) {
        target[x] = rle4 ? Nibble(&code, i % 2) : code;
      }
    } else if (code == 0) {
      x = 0;
      ++row;
    } else if (code == 1) {
      break;
    } else if (code == 2) {
      need(2);
      x += data[pos];
      row += data[pos + 1];
      pos += 2;
    } else {
      const std::uint64_t used = rle4 ? (code + 1) / 2 : code;
      const std::uint64_t padded = (used + 1) & ~std::uint64_t{1};
      need(padded);
      std::uint8_t* target = picture.Row(PictureRow(layout, row));
      const std::uint8_t* literal = data + pos;
      for (int i = 0; i < code && x < width; ++i, ++x) {
        target[x] = rle4 ? Nibble(literal, i) : literal[i];
      }
      pos += padded;
    }
  }
  return picture;
}

}  // namespace

Picture DecodeBmp(std::span<const std::uint8_t> bytes) {
  const BmpLayout layout = ReadLayout(bytes);
  CheckPictureSize(layout.width, layout.height);
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    return DecodeRunLength(bytes, layout);
  }
  return DecodeUncompressed(bytes, layout);
}

}  // namespace avimor::platform::image_detail
