#include "core/parking/work_owner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "core/parking/mothball_journal.h"

namespace avimor {
namespace {

// The owner's own description is a short line; more is not read.
constexpr std::size_t kMaxWorkText = 512;
// Each retry means an owner removed the file between our open and our lock.
constexpr int kAttempts = 100;
// Milliseconds a busy owner file is watched for its owner's description.
constexpr int kWorkTextWaits = 20;

bool SameFile(int fd, const std::filesystem::path& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

std::string ReadWork(int fd) {
  std::string text(kMaxWorkText, '\0');
  const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

}  // namespace

WorkOwner::WorkOwner(const std::filesystem::path& archive, std::string_view work)
    : WorkOwner(OwnerFile(archive), archive.filename().string(), work) {}

WorkOwner::WorkOwner(std::filesystem::path ownerFile, std::string subject, std::string_view work)
    : file_(std::move(ownerFile)), subject_(std::move(subject)) {
  if (!file_.is_absolute()) {  // a folder the drive map cannot place: never the working folder
    error_ = ENOENT;
    return;
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) {
      error_ = errno;
      return;
    }
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      error_ = errno;
      if (error_ == EWOULDBLOCK) {
        // The owner writes what it does right after it took the lock. A start that removes an
        // owner file nobody held holds it for an instant only, after which it is no one's.
        for (int wait = 0; wait < kWorkTextWaits; ++wait) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          otherWork_ = ReadWork(fd);
          if (!otherWork_.empty() || !SameFile(fd, file_)) {
            break;
          }
        }
        if (!SameFile(fd, file_)) {
          ::close(fd);
          continue;
        }
        state_ = State::kBusy;
      }
      ::close(fd);
      return;
    }
    // A previous owner may have removed the file after we opened it; its lock then is no lock.
    if (!SameFile(fd, file_)) {
      ::close(fd);
      continue;
    }
    if (::ftruncate(fd, 0) == 0) {
      const ssize_t written = ::pwrite(fd, work.data(), work.size(), 0);
      static_cast<void>(written);  // the description only helps a message; the lock is what counts
    }
    fd_ = fd;
    state_ = State::kOwned;
    return;
  }
}

std::string WorkOwner::Refusal(std::string_view command) const {
  const std::string changedNothing = ". " + std::string(command) + " has changed nothing.";
  switch (state_) {
    case State::kOwned:
      return {};
    case State::kBusy:
      return "Another Avimor is " + (otherWork_.empty() ? "working on " + subject_ : otherWork_) +
             changedNothing;
    case State::kUnavailable:
      break;
  }
  return "Unable to work in the archive folder " + file_.parent_path().string() + ": " +
         std::strerror(error_) + changedNothing;
}

void WorkOwner::RemoveAbandoned(const std::filesystem::path& ownerFile) {
  const int fd = ::open(ownerFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, ownerFile)) {
    ::unlink(ownerFile.c_str());
  }
  ::close(fd);
}

WorkOwner::~WorkOwner() {
  if (fd_ >= 0) {
    ::unlink(file_.c_str());
    ::close(fd_);  // closing the last descriptor drops the lock
  }
}

}  // namespace avimor
