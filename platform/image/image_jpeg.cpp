// JPEG files through libjpeg-turbo: baseline and progressive, colour and grey.
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/image/image_formats.h"

namespace avimor::platform::image_detail {
namespace {

constexpr std::string_view kJpeg = "JPEG";
// A progressive file may hold any number of scans, each costing a pass over the whole picture;
// real encoders write about ten.
constexpr int kMaxScans = 100;

// libjpeg reports a failure by calling error_exit, which must not return: it jumps back into
// the reader with the text kept here.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info, const char* text) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  std::snprintf(manager->text, sizeof manager->text, "%s", text);
  std::longjmp(manager->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  info->err->format_message(info, text);
  Fail(info, text);
}

// Warnings go unshown, except the end of the data arriving early: libjpeg would fill the rest
// of a truncated file with grey and call that a picture.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
    OnError(info);
  }
}

void OnProgress(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxScans) {
    Fail(info, "too many scans");
  }
}

class JpegReader {
 public:
  explicit JpegReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    info_.err = jpeg_std_error(&errors_.base);
    errors_.base.error_exit = OnError;
    errors_.base.emit_message = OnMessage;
    progress_.progress_monitor = OnProgress;
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;
  ~JpegReader() { jpeg_destroy_decompress(&info_); }

  Picture Decode() {
    if (!ReadHeader()) {
      ThrowDamaged(kJpeg, errors_.text);
    }
    if (info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK) {
      ThrowUnsupported(kJpeg, "CMYK colours");
    }
    CheckPictureSize(info_.image_width, info_.image_height);
    const bool grey = info_.jpeg_color_space == JCS_GRAYSCALE;
    info_.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    Picture picture(static_cast<int>(info_.image_width), static_cast<int>(info_.image_height), grey ? 8 : 24);
    if (grey) {
      std::span<Argb> palette = picture.Palette();
      for (int i = 0; i < 256; ++i) {
        palette[static_cast<std::size_t>(i)] = MakeArgb(
            static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i));
      }
    }
    if (!ReadRows(picture)) {
      ThrowDamaged(kJpeg, errors_.text);
    }
    return picture;
  }

 private:
  // Both steps return false after a libjpeg failure; no object with a destructor may live in
  // them, since libjpeg leaves by longjmp. (Destroying a never created decompressor is safe.)
  bool ReadHeader() {
    if (setjmp(errors_.jump)) {
      return false;
    }
    jpeg_create_decompress(&info_);
    info_.progress = &progress_;
    jpeg_mem_src(&info_, bytes_.data(), static_cast<unsigned long>(bytes_.size()));
    jpeg_read_header(&info_, TRUE);
    return true;
  }

  bool ReadRows(Picture& picture) {
    if (setjmp(errors_.jump)) {
      return false;
    }
    jpeg_start_decompress(&info_);
    if (info_.output_width != static_cast<JDIMENSION>(picture.Width()) ||
        info_.output_height != static_cast<JDIMENSION>(picture.Height())) {
      Fail(reinterpret_cast<j_common_ptr>(&info_), "unexpected output size");
    }
    while (info_.output_scanline < info_.output_height) {
      JSAMPROW row = picture.Row(static_cast<int>(info_.output_scanline));
      if (jpeg_read_scanlines(&info_, &row, 1) != 1) {
        Fail(reinterpret_cast<j_common_ptr>(&info_), "no progress reading rows");
      }
    }
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  ErrorManager errors_{};
  jpeg_progress_mgr progress_{};
  jpeg_decompress_struct info_{};
};

}  // namespace

Picture DecodeJpeg(std::span<const std::uint8_t> bytes) {
  JpegReader reader(bytes);
  return reader.Decode();
}

}  // namespace avimor::platform::image_detail
