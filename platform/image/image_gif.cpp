// GIF files through giflib: the first frame, at 8 bits, its transparent colour kept in the palette.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/image/image_formats.h"

namespace avimor::platform::image_detail {
namespace {

// Walks the records of a GIF held in memory until the first image descriptor, then returns that
// frame as an 8-bit picture; later frames are never read. DecodeGif owns the MemoryInput and the
// GifFile that reads through it, and carries the transparent index from the extensions to
// DecodeFirstFrame. That function sizes and fills the picture before ReadFrame copies the indices
// over it. A giflib failure passed to Check leaves as an exception, and the GifFile destructor
// then closes the handle.
constexpr std::string_view kGif = "GIF";

// At the end of the data this returns fewer bytes than asked, which giflib treats as a failed
// read. The position never passes the size, so the subtraction cannot wrap.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
  auto* input = static_cast<MemoryInput*>(gif->UserData);
  const std::size_t available =
      std::min(static_cast<std::size_t>(std::max(count, 0)), input->bytes.size() - input->position);
  std::memcpy(out, input->bytes.data() + input->position, available);
  input->position += available;
  return static_cast<int>(available);
}

[[noreturn]] void ThrowGifError(int code) {
  // GifErrorString returns null for a code it does not know.
  const char* text = GifErrorString(code);
  ThrowDamaged(kGif, text ? text : "unknown error");
}

class GifFile {
 public:
  // giflib keeps the address of the input, so the input must outlive this object. When opening
  // fails the constructor throws and the destructor does not run, so a null handle is never
  // closed.
  explicit GifFile(MemoryInput& input) {
    int error = 0;
    gif_ = DGifOpen(&input, ReadFromMemory, &error);
    if (!gif_) {
      ThrowGifError(error);
    }
  }
  GifFile(const GifFile&) = delete;
  GifFile& operator=(const GifFile&) = delete;
  ~GifFile() {
    int error = 0;
    DGifCloseFile(gif_, &error);
  }
  GifFileType* operator->() const { return gif_; }
  GifFileType* get() const { return gif_; }
  // Fails with giflib's reason unless the call succeeded.
  void Check(int result) const {
    if (result == GIF_ERROR) {
      ThrowGifError(gif_->Error);
    }
  }

 private:
  GifFileType* gif_ = nullptr;
};

// The transparent colour from a graphic control extension, or -1; other extensions are skipped.
int ReadExtension(const GifFile& gif, int transparentIndex) {
  int code = 0;
  GifByteType* block = nullptr;
  gif.Check(DGifGetExtension(gif.get(), &code, &block));
  GraphicsControlBlock control{};
  // The first byte of a block is its length, and the conversion fails unless it fits a control
  // block. A control block without the transparency flag yields -1, which clears an index set
  // earlier.
  if (code == GRAPHICS_EXT_FUNC_CODE && block &&
      DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
    transparentIndex = control.TransparentColor;
  }
  // The remaining sub-blocks must be consumed before the next record can be read.
  while (block) {
    gif.Check(DGifGetExtensionNext(gif.get(), &block));
  }
  return transparentIndex;
}

// Reads the frame just described into the picture, whose size covers the frame.
void ReadFrame(const GifFile& gif, Picture& picture) {
  const GifImageDesc& frame = gif->Image;
  if (frame.Width <= 0 || frame.Height <= 0) {
    return;
  }
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  auto readRow = [&](int y) {
    gif.Check(DGifGetLine(gif.get(), line.data(), frame.Width));
    std::copy(line.begin(), line.end(), picture.Row(frame.Top + y) + frame.Left);
  };
  if (frame.Interlace) {
    // Rows are stored in four passes: with a height of 10 they arrive as 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9.
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < frame.Height; y += kStep[pass]) {
        readRow(y);
      }
    }
  } else {
    for (int y = 0; y < frame.Height; ++y) {
      readRow(y);
    }
  }
}

Picture DecodeFirstFrame(const GifFile& gif, int transparentIndex) {
  gif.Check(DGifGetImageDesc(gif.get()));
  const GifImageDesc& frame = gif->Image;
  // The frame is drawn on the logical screen; a screen declared too small grows to hold it.
  const std::int64_t width = std::max<std::int64_t>(gif->SWidth, std::int64_t{frame.Left} + frame.Width);
  const std::int64_t height = std::max<std::int64_t>(gif->SHeight, std::int64_t{frame.Top} + frame.Height);
  // The sums are 64-bit, so a large offset cannot overflow before this check: a frame 100 wide at
  // left 10 on a screen of 50 gives 110.
  CheckPictureSize(width, height);
  const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!colours || !colours->Colors) {
    ThrowDamaged(kGif, "no colour table");
  }
  Picture picture(static_cast<int>(width), static_cast<int>(height), 8);
  std::span<Argb> palette = picture.Palette();
  const int count = std::clamp(colours->ColorCount, 0, 256);
  for (int i = 0; i < count; ++i) {
    const GifColorType& entry = colours->Colors[i];
    palette[static_cast<std::size_t>(i)] = MakeArgb(entry.Red, entry.Green, entry.Blue);
  }
  const bool transparent = transparentIndex >= 0 && transparentIndex < 256;
  // Must follow the palette loop, which would overwrite the cleared alpha.
  if (transparent) {
    palette[static_cast<std::size_t>(transparentIndex)] &= 0x00FFFFFF;
  }
  // Where the frame does not reach, the screen shows through: transparent when the frame has a
  // transparent colour, else the background colour.
  const auto uncovered = static_cast<std::uint8_t>(transparent ? transparentIndex : gif->SBackGroundColor);
  for (int y = 0; y < picture.Height(); ++y) {
    std::memset(picture.Row(y), uncovered, static_cast<std::size_t>(picture.Width()));
  }
  ReadFrame(gif, picture);
  return picture;
}

}  // namespace

Picture DecodeGif(std::span<const std::uint8_t> bytes) {
  MemoryInput input{bytes};
  const GifFile gif(input);
  int transparentIndex = -1;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    gif.Check(DGifGetRecordType(gif.get(), &record));
    switch (record) {
      case EXTENSION_RECORD_TYPE:
        // The current index is passed in so that an unrelated extension before the image does not
        // lose it.
        transparentIndex = ReadExtension(gif, transparentIndex);
        break;
      case IMAGE_DESC_RECORD_TYPE:
        return DecodeFirstFrame(gif, transparentIndex);
      case TERMINATE_RECORD_TYPE:
        ThrowDamaged(kGif, "no image");
      default:
        ThrowDamaged(kGif, "unexpected record");
    }
  }
}

}  // namespace avimor::platform::image_detail
