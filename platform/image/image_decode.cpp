// Decoding by contents: the first bytes of a file name its format, whatever the file is called.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files/file_descriptor.h"
#include "platform/image/image_formats.h"

namespace avimor::platform {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin(),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

// The whole file, read with a bound: only a regular file is read (a FIFO or a device could block
// or never end), and never more than kMaxPictureFileBytes of it.
std::vector<std::uint8_t> ReadPictureBytes(const std::filesystem::path& file, std::string_view shownPath) {
  const PictureError openFailed(PictureErrorCode::kOpenFailed,
                                "Opening " + std::string(shownPath) + " failed");
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat status {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    throw openFailed;
  }
  const PictureError tooLarge(PictureErrorCode::kTooLarge, "Picture file too large");
  if (static_cast<std::uint64_t>(status.st_size) > kMaxPictureFileBytes) {
    throw tooLarge;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() >= kMaxPictureFileBytes + 1) {
        throw tooLarge;
      }
      // The file grew after fstat: keep reading, one bounded step at a time.
      bytes.resize(std::min<std::size_t>(bytes.size() + 65536, kMaxPictureFileBytes + 1));
    }
    const ssize_t got = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      throw PictureError(PictureErrorCode::kReadFailed, "Reading " + std::string(shownPath) + " failed");
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace

Picture DecodePictureResource(std::span<const std::uint8_t> bytes) {
  using namespace image_detail;
  if (StartsWith(bytes, "BM")) {
    return DecodeBmp(bytes);
  }
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
    return DecodePng(bytes);
  }
  if (StartsWith(bytes, "\xff\xd8\xff")) {
    return DecodeJpeg(bytes);
  }
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
    return DecodeGif(bytes);
  }
  if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4)) ||
      StartsWith(bytes, std::string_view("II+\0", 4)) || StartsWith(bytes, std::string_view("MM\0+", 4))) {
    return DecodeTiff(bytes);
  }
  throw PictureError(PictureErrorCode::kUnknownFormat, "Unknown picture format");
}

Picture DecodePictureFile(const std::filesystem::path& file, std::string_view shownPath) {
  const std::vector<std::uint8_t> bytes = ReadPictureBytes(file, shownPath);
  return DecodePictureResource(bytes);
}

Picture DecodePictureFile(const std::filesystem::path& file) {
  return DecodePictureFile(file, file.string());
}

}  // namespace avimor::platform
