// PNG files through libpng: palette, grey, true colour, 16 bits a channel, alpha, interlacing.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

#include "platform/image/image_formats.h"

namespace avimor::platform::image_detail {
namespace {

// Decodes a PNG held in memory into a picture with a palette (1 or 8 bits) or in true colour (24
// or 32 bits). ReadHeader must run first: it picks the layout and sets the libpng transformations,
// and the size check, the allocation, FillPalette and ReadRows all depend on its results. libpng
// failures jump back to the setjmp in ReadHeader or ReadRows, which return false, and Decode then
// throws with the text saved in Failure.
constexpr std::string_view kPng = "PNG";

// libpng reports a failure by a longjmp out of its own code; the text waits here until the
// reader is back in C++ and can throw.
struct Failure {
  char text[256] = "unknown error";
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  // Comparing with what remains, instead of adding count to the position, cannot overflow.
  // png_error does not return, so the copy runs only when all the bytes are there.
  if (count > input->bytes.size() - input->position) {
    png_error(png, "file truncated");
  }
  std::copy_n(input->bytes.begin() + static_cast<std::ptrdiff_t>(input->position), count, out);
  input->position += count;
}

// libpng requires that this does not return. The message is cut to fit the buffer.
void OnError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
  std::snprintf(failure->text, sizeof failure->text, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// How the decoded rows map onto a picture.
enum class Colours { kPalette, kGrey, kTrueColour };

class PngReader {
 public:
  // libpng keeps the addresses of failure_ and later input_, so the reader must stay where it was
  // built. The destructor does not run when a constructor throws, hence the explicit destroy,
  // which accepts a null handle.
  explicit PngReader(std::span<const std::uint8_t> bytes) : input_{bytes} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure_, OnError, OnWarning);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    if (!info_) {
      png_destroy_read_struct(&png_, nullptr, nullptr);
      throw std::bad_alloc();
    }
  }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  Picture Decode() {
    if (!ReadHeader()) {
      ThrowDamaged(kPng, failure_.text);
    }
    CheckPictureSize(width_, height_);
    Picture picture(static_cast<int>(width_), static_cast<int>(height_), bitsPerPixel_);
    // libpng writes straight into the picture's rows, so a transformed row longer than the stride
    // would run past its end.
    if (png_get_rowbytes(png_, info_) > picture.Stride()) {
      ThrowDamaged(kPng, "unexpected row size");
    }
    FillPalette(picture);
    // This vector lives here and not in ReadRows, where a longjmp would skip its destructor.
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) {
      rows[static_cast<std::size_t>(y)] = picture.Row(y);
    }
    if (!ReadRows(rows.data())) {
      ThrowDamaged(kPng, failure_.text);
    }
    return picture;
  }

 private:
  // Reads the header and sets the transformations that turn the rows into the picture's layout.
  // False after a libpng failure. No object with a destructor may live in here: libpng leaves
  // by longjmp.
  bool ReadHeader() {
    if (setjmp(png_jmpbuf(png_))) {
      return false;
    }
    png_set_read_fn(png_, &input_, ReadFromMemory);
    png_read_info(png_, info_);
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png_, info_, &width_, &height_, &depth, &colourType, &interlace, nullptr, nullptr);
    const bool transparency = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
    if (depth == 16) {
      png_set_scale_16(png_);
    }
    // Grey without transparency stays as palette indices. Grey with a transparent value or an
    // alpha channel becomes true colour, where each pixel has its own alpha.
    if (colourType == PNG_COLOR_TYPE_PALETTE || (colourType == PNG_COLOR_TYPE_GRAY && !transparency)) {
      colours_ = colourType == PNG_COLOR_TYPE_PALETTE ? Colours::kPalette : Colours::kGrey;
      greyLevels_ = depth == 16 ? 256 : 1 << depth;
      bitsPerPixel_ = depth == 1 ? 1 : 8;
      // Packing gives each pixel a byte but does not scale it: a 4-bit 15 stays 15 and the palette
      // supplies the brightness. One-bit rows stay packed, matching a 1-bit picture.
      if (depth == 2 || depth == 4) {
        png_set_packing(png_);
      }
    } else {
      colours_ = Colours::kTrueColour;
      // This also widens grey of fewer than 8 bits to 8, as the steps below need.
      if (transparency) {
        png_set_tRNS_to_alpha(png_);
      }
      if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png_);
      }
      // True-colour rows hold blue first.
      png_set_bgr(png_);
      bitsPerPixel_ = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency ? 32 : 24;
    }
    if (interlace != PNG_INTERLACE_NONE) {
      png_set_interlace_handling(png_);
    }
    // Must follow every png_set call: it applies them to info_, so that the row size Decode checks
    // is the transformed one.
    png_read_update_info(png_, info_);
    return true;
  }

  bool ReadRows(png_bytepp rows) {
    // The jump target set in ReadHeader died when that method returned, so it is set again here.
    if (setjmp(png_jmpbuf(png_))) {
      return false;
    }
    // Reads the whole image at once, since the passes of an interlaced file revisit the same rows.
    png_read_image(png_, rows);
    return true;
  }

  void FillPalette(Picture& picture) const {
    std::span<Argb> palette = picture.Palette();
    if (colours_ == Colours::kGrey) {
      const int levels = std::min<int>(greyLevels_, static_cast<int>(palette.size()));
      for (int i = 0; i < levels; ++i) {
        // Spreads the levels evenly over 0 to 255: 2 bits give 0, 85, 170 and 255. greyLevels_ is
        // at least 2 for grey, from a depth of 1.
        const auto grey = static_cast<std::uint8_t>(i * 255 / (levels - 1));
        palette[static_cast<std::size_t>(i)] = MakeArgb(grey, grey, grey);
      }
    } else if (colours_ == Colours::kPalette) {
      png_colorp entries = nullptr;
      int count = 0;
      png_get_PLTE(png_, info_, &entries, &count);
      png_bytep alphas = nullptr;
      int alphaCount = 0;
      png_get_tRNS(png_, info_, &alphas, &alphaCount, nullptr);
      count = std::min<int>(count, static_cast<int>(palette.size()));
      for (int i = 0; i < count; ++i) {
        const png_color& entry = entries[i];
        // The transparency table may be shorter than the palette, or absent with a count of 0;
        // entries beyond it are opaque. With 3 alphas, entry 3 onwards gets 255.
        const std::uint8_t alpha = i < alphaCount ? alphas[i] : 255;
        palette[static_cast<std::size_t>(i)] = MakeArgb(entry.red, entry.green, entry.blue, alpha);
      }
    }
  }

  MemoryInput input_;
  Failure failure_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  png_uint_32 width_ = 0;
  png_uint_32 height_ = 0;
  Colours colours_ = Colours::kTrueColour;
  int greyLevels_ = 0;
  int bitsPerPixel_ = 0;
};

}  // namespace

Picture DecodePng(std::span<const std::uint8_t> bytes) {
  PngReader reader(bytes);
  return reader.Decode();
}

}  // namespace avimor::platform::image_detail
