#include "platform/archive/unpack_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <vector>

#include "platform/files/file_descriptor.h"

namespace fs = std::filesystem;

namespace avimor::platform {

void UnpackEntry(DownloadSource& source, const DownloadEntry& entry, const fs::path& target,
                 std::uint64_t maxBytes, const std::function<void(std::uint64_t)>& written) {
  FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.Get() < 0) {
    throw FileError(
        "Unable to create " + target.string() + " for " + entry.name + " (the download may hold it twice).",
        SystemErrorDetail(errno));
  }
  bool ok = true;
  try {
    source.ReadData(
        [&](std::string_view piece) {
          ok = ok && WriteAll(fd.Get(), piece);
          if (written) {
            written(piece.size());
          }
        },
        maxBytes);
  } catch (...) {
    std::error_code error;
    fs::remove(target, error);
    throw;
  }
  // Only started on its way to disk: the caller flushes the file system once for every file.
  static_cast<void>(::sync_file_range(fd.Get(), 0, 0, SYNC_FILE_RANGE_WRITE));
  ok = fd.Close() && ok;
  if (!ok) {
    const int code = errno;
    std::error_code error;
    fs::remove(target, error);
    throw FileError("Unable to write " + target.string() + ".", SystemErrorDetail(code));
  }
  SetModified(target, entry.modified);
}

bool SameFileBytes(const fs::path& a, const fs::path& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  if (!first || !second) {
    return false;
  }
  std::vector<char> one(std::size_t{64} * 1024);
  std::vector<char> two(one.size());
  for (;;) {
    first.read(one.data(), static_cast<std::streamsize>(one.size()));
    second.read(two.data(), static_cast<std::streamsize>(two.size()));
    if (first.gcount() != second.gcount() ||
        !std::equal(one.begin(), one.begin() + first.gcount(), two.begin())) {
      return false;
    }
    if (first.gcount() == 0 || first.eof() || second.eof()) {
      return first.eof() == second.eof();
    }
  }
}

}  // namespace avimor::platform
