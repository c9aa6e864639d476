/*
 * Streams a file through one 64 KiB buffer and folds each chunk into a running checksum, so memory
 * use does not grow with the file.
 */
#include "core/parking/file_crc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/zip/zip_crc.h"

namespace avimor {
namespace {

constexpr std::size_t kReadSize = 1 << 16;

}  // namespace

std::uint32_t UpdateCrc32(std::uint32_t crc, std::string_view bytes) {
  return platform::ZipCrc32(crc, bytes);
}

std::optional<std::uint32_t> FileCrc32(const std::filesystem::path& file) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, so a link
  // gives nothing.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    return std::nullopt;
  }
  std::vector<char> buffer(kReadSize);
  std::uint32_t crc = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) {
      ::close(fd);
      // An empty file ends here on its first read and gives 0.
      return crc;
    }
    crc = UpdateCrc32(crc, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
}

}  // namespace avimor
