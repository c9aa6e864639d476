// TIFF files through libtiff's RGBA interface, read from memory, with libtiff's messages kept
// off the terminal.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/image/image_formats.h"

namespace avimor::platform::image_detail {
namespace {

constexpr std::string_view kTiff = "TIFF";
// Strip and tile buffers: a whole picture of the largest size at 64 bits a pixel fits.
constexpr tmsize_t kMaxLibraryAllocation = static_cast<tmsize_t>(kMaxPicturePixels * 8);

struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  std::uint64_t position = 0;
  char error[256] = "unknown error";
};

tmsize_t Read(thandle_t handle, void* out, tmsize_t count) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (count <= 0 || file->position >= file->bytes.size()) {
    return 0;
  }
  const std::uint64_t available =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(count), file->bytes.size() - file->position);
  std::memcpy(out, file->bytes.data() + file->position, available);
  file->position += available;
  return static_cast<tmsize_t>(available);
}

tmsize_t Write(thandle_t, void*, tmsize_t) {
  return 0;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  const std::uint64_t base = whence == SEEK_CUR   ? file->position
                             : whence == SEEK_END ? file->bytes.size()
                                                  : 0;
  // Offsets arrive as unsigned numbers; a negative step from here wraps around.
  file->position = base + offset;
  return file->position;
}

int Close(thandle_t) {
  return 0;
}
toff_t Size(thandle_t handle) {
  return static_cast<MemoryFile*>(handle)->bytes.size();
}
int Map(thandle_t, void**, toff_t*) {
  return 0;
}
void Unmap(thandle_t, void*, toff_t) {}

// Keeps the first error for the PictureError; returning 1 stops libtiff's own handler.
int OnError(TIFF*, void* user, const char*, const char* format, va_list arguments) {
  auto* file = static_cast<MemoryFile*>(user);
  if (std::strcmp(file->error, "unknown error") == 0) {
    std::vsnprintf(file->error, sizeof file->error, format, arguments);
  }
  return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) {
  return 1;
}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct OptionsFreer {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

std::unique_ptr<TIFF, TiffCloser> Open(MemoryFile& file) {
  const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
  if (!options) {
    throw std::bad_alloc();
  }
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, &file);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, &file);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxLibraryAllocation);
  // "m": never map, every read goes through Read.
  std::unique_ptr<TIFF, TiffCloser> tiff(
      TIFFClientOpenExt("picture", "rm", &file, Read, Write, Seek, Close, Size, Map, Unmap, options.get()));
  if (!tiff) {
    ThrowDamaged(kTiff, file.error);
  }
  return tiff;
}

// libtiff hands back A, B, G and R from the high byte down, with alpha premultiplied; the
// picture wants blue, green, red, alpha in memory, alpha not premultiplied.
void ToPictureOrder(Picture& picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
      std::uint32_t value = 0;
      std::memcpy(&value, pixel, 4);
      const auto alpha = static_cast<std::uint8_t>(TIFFGetA(value));
      auto unpremultiply = [alpha](std::uint32_t channel) {
        if (alpha == 0 || alpha == 255) {
          return static_cast<std::uint8_t>(channel);
        }
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
      };
      StoreTrueColor(row, x, 32,
                     MakeArgb(unpremultiply(TIFFGetR(value)), unpremultiply(TIFFGetG(value)),
                              unpremultiply(TIFFGetB(value)), alpha));
    }
  }
}

bool AllOpaque(const Picture& picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.Row(y)[static_cast<std::size_t>(x) * 4 + 3] != 255) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

Picture DecodeTiff(std::span<const std::uint8_t> bytes) {
  MemoryFile file{bytes};
  const std::unique_ptr<TIFF, TiffCloser> tiff = Open(file);
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)) {
    ThrowDamaged(kTiff, "no picture size");
  }
  CheckPictureSize(width, height);
  char reason[1024] = "";
  if (!TIFFRGBAImageOK(tiff.get(), reason)) {
    ThrowUnsupported(kTiff, reason);
  }
  // The RGBA raster is width * height 32-bit values, exactly the rows of a 32-bit picture.
  Picture picture(static_cast<int>(width), static_cast<int>(height), 32);
  auto* raster = reinterpret_cast<std::uint32_t*>(picture.Row(0));
  if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster, ORIENTATION_TOPLEFT, 1)) {
    ThrowDamaged(kTiff, file.error);
  }
  ToPictureOrder(picture);
  return AllOpaque(picture) ? ToTrueColor(picture, 24) : picture;
}

}  // namespace avimor::platform::image_detail
