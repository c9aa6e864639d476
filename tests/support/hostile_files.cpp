/*
 * Makes files that trap a reader without limits: a FIFO that blocks, a link to endless zeros, a
 * huge line without an end, and a text whose tail lies past the size bound. The first two need one
 * call each; the others are written through a descriptor. Head and tail matter only for the last
 * kind.
 */
#include "tests/support/hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/files/files.h"

namespace avimor::test {
namespace {

// 5 * 2^30 = 5368709120 bytes; the shift is done in off_t because the result does not fit in 32
// bits.
constexpr off_t kEndlessSize = off_t{5} << 30;

void Check(bool done, const std::string& what) {
  if (!done) {
    throw std::runtime_error("cannot make " + what);
  }
}

// A short write counts as a failure too. Writing past the end leaves a gap that reads as zeros.
void WriteAt(int fd, std::string_view bytes, off_t offset) {
  Check(::pwrite(fd, bytes.data(), bytes.size(), offset) == static_cast<ssize_t>(bytes.size()), "the text");
}

}  // namespace

std::string KindName(HostileKind kind) {
  switch (kind) {
    case HostileKind::kFifo:
      return "Fifo";
    case HostileKind::kLinkToZero:
      return "LinkToDevZero";
    case HostileKind::kEndlessLine:
      return "EndlessLine";
    case HostileKind::kBeyondBound:
      return "BeyondTheBound";
  }
  return "Unknown";
}

void MakeHostileFile(const std::filesystem::path& file, HostileKind kind, std::string_view head,
                     std::string_view tail) {
  std::filesystem::create_directories(file.parent_path());
  const std::string name = file.string();
  if (kind == HostileKind::kFifo) {
    Check(::mkfifo(name.c_str(), 0644) == 0, name);
    return;
  }
  if (kind == HostileKind::kLinkToZero) {
    std::filesystem::create_symlink("/dev/zero", file);
    return;
  }
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0, name);
  if (kind == HostileKind::kEndlessLine) {
    // Growing the empty file writes no data: it reads as zeros with no line end and takes up
    // hardly any disk space where sparse files are supported.
    Check(::ftruncate(fd, kEndlessSize) == 0, name);
  } else {
    WriteAt(fd, head, 0);
    // The tail starts one byte past the bound, so a reader that stops after kMaxTextFileBytes
    // bytes never meets it.
    WriteAt(fd, tail, static_cast<off_t>(platform::kMaxTextFileBytes) + 1);
  }
  ::close(fd);
}

}  // namespace avimor::test
