// Text files in the Windows text mode: CR LF on disk, LF in the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/files/dos_attributes.h"
#include "platform/files/file_descriptor.h"
#include "platform/files/files.h"
#include "platform/files/pending_file.h"

namespace avimor::platform {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kReadBufferSize = std::size_t{64} * 1024;
// Opening never waits for a FIFO's writer nor makes a terminal the controlling one.
constexpr int kTextOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

std::string TextModeBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    for (const char c : line) {
      if (c == '\n') {
        bytes += '\r';
      }
      bytes += c;
    }
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

HeldFolder::HeldFolder(fs::path folder)
    : path_(std::move(folder)), fd_(open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool TextReader::Open(const fs::path& file) {
  Close();
  return Adopt(open(file.c_str(), kTextOpenFlags), file.native());
}

bool TextReader::Open(const HeldFolder& folder, const std::string& relative) {
  if (folder.Descriptor() < 0) {
    return Open(folder.Path() / relative);
  }
  Close();
  const std::string& base = folder.Path().native();
  return Adopt(openat(folder.Descriptor(), relative.c_str(), kTextOpenFlags),
               base.ends_with('/') ? base + relative : base + '/' + relative);
}

bool TextReader::Adopt(int opened, std::string file) {
  FileDescriptor fd(opened);
  struct stat status;
  if (fd.Get() < 0 || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return false;
  }
  fd_ = fd.Release();
  path_ = std::move(file);
  buffer_ = std::make_unique_for_overwrite<char[]>(kReadBufferSize);
  return true;
}

bool TextReader::Fill() {
  if (cut_) {
    return false;
  }
  // One byte past the bound tells a file that ends there from one that goes on.
  const std::size_t wanted = std::min(kReadBufferSize, kMaxTextFileBytes + 1 - readBytes_);
  ssize_t count;
  do {
    count = read(fd_, buffer_.get(), wanted);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    throw FileError("A read error occurred while reading " + path_ + ".", SystemErrorDetail(errno));
  }
  readBytes_ += static_cast<std::size_t>(count);
  next_ = 0;
  end_ = static_cast<std::size_t>(count);
  if (readBytes_ > kMaxTextFileBytes) {
    cut_ = true;
    --end_;
  }
  return end_ > 0;
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!IsOpen()) {
    return false;
  }
  bool readAny = false;
  for (;;) {
    if (next_ == end_ && !Fill()) {
      if (cut_) {
        line.clear();  // the line the bound cut is not a line of the file
        return false;
      }
      return readAny;
    }
    readAny = true;
    const char* start = buffer_.get() + next_;
    const void* newline = std::memchr(start, '\n', end_ - next_);
    if (!newline) {
      line.append(start, end_ - next_);
      next_ = end_;
      continue;
    }
    const char* stop = static_cast<const char*>(newline);
    line.append(start, stop);
    next_ += static_cast<std::size_t>(stop - start) + 1;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();  // only CR LF is a line end; a CR elsewhere is part of the line
    }
    return true;
  }
}

void TextReader::Close() {
  if (fd_ >= 0) {
    close(fd_);
  }
  fd_ = -1;
  path_.clear();
  buffer_.reset();
  next_ = end_ = readBytes_ = 0;
  cut_ = false;
}

bool WriteTextFile(const fs::path& file, const std::vector<std::string>& lines) {
  // A symbolic link is written through to the file it names, which a dangling link creates.
  PendingFile replacement(file, TextModeBytes(lines), {.followLinks = true});
  const fs::path& target = replacement.Target();
  struct stat status;
  if (lstat(target.c_str(), &status) == 0 && (!S_ISREG(status.st_mode) || IsReadOnlyMode(status.st_mode))) {
    return false;
  }
  return replacement.Commit();
}

}  // namespace avimor::platform
