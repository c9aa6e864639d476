#include "platform/registry/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/files/file_descriptor.h"
#include "platform/files/pending_file.h"

namespace avimor::platform::reg {
namespace {

constexpr int kMaxAsideNames = 1000;

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

FileContents ReadRegistryFile(const std::filesystem::path& file) {
  using State = FileContents::State;
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.Get() < 0) {
    return {errno == ENOENT || errno == ENOTDIR ? State::kMissing : State::kUnreadable, {}};
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > kMaxRegistryFileSize) {
    return {State::kUnreadable, {}};
  }
  FileContents contents{State::kRead, {}};
  contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0 || contents.bytes.size() + static_cast<std::size_t>(got) > kMaxRegistryFileSize) {
      return {State::kUnreadable, {}};
    }
    if (got == 0) {
      return contents;
    }
    contents.bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

FileLock::FileLock(const std::filesystem::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    return;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

FileLock::~FileLock() {
  if (fd_ >= 0) {
    ::close(fd_);  // closing the last descriptor releases the lock
  }
}

bool MakePrivateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) {
    return true;
  }
  std::filesystem::path current;
  for (const auto& part : folder) {
    current /= part;
    if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
  }
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes) {
  // Private files: a new one is for its owner alone, and none carries DOS attributes.
  PendingFile replacement(file, bytes,
                          {.temporaryName = PendingFileOptions::TemporaryName::kSuffixed,
                           .newFileMode = 0600,
                           .keepAttributes = false});
  return replacement.Commit();
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, Clock::time_point now) {
  const std::time_t seconds = Clock::to_time_t(now);
  std::tm local{};
  char stamp[32] = "";
  if (::localtime_r(&seconds, &local) != nullptr) {
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  }
  const std::string base = file.filename().string() + ".damaged-" + stamp;
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const std::filesystem::path candidate = FolderOf(file) / (n == 1 ? base : base + "-" + std::to_string(n));
    struct stat info {};
    if (::lstat(candidate.c_str(), &info) == 0) {
      continue;
    }
    if (errno != ENOENT || ::rename(file.c_str(), candidate.c_str()) != 0) {
      return std::nullopt;
    }
    return candidate;
  }
  return std::nullopt;
}

}  // namespace avimor::platform::reg
