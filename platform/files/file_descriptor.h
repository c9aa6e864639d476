// Inside the platform layer: an open file descriptor that closes itself, and a complete write.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace avimor::platform {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int Get() const { return fd_; }
  // Closes now, so that a failing close (which can report a failed write) is seen.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }
  // Hands the descriptor over; it is no longer closed here.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Writes every byte, going on after interrupted and short writes; false on a failure.
inline bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace avimor::platform
