#include "platform/registry/key_scan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/file_descriptor.h"

namespace avimor::platform {
namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The key part as the file writes it: lower case, each backslash doubled.
std::string FileForm(std::string_view keyPart) {
  std::string form;
  for (const char c : keyPart) {
    form += LowerAscii(c);
    if (c == '\\') {
      form += '\\';
    }
  }
  return form;
}

constexpr std::size_t kBlock = std::size_t{1} << 16;
constexpr std::size_t kLongLine = std::size_t{1} << 16;

bool ContainsFolded(std::string_view line, std::string_view folded) {
  return std::search(line.begin(), line.end(), folded.begin(), folded.end(),
                     [](char a, char b) { return LowerAscii(a) == b; }) != line.end();
}

}  // namespace

bool RegistryFileNamesKey(const std::filesystem::path& file, std::string_view keyPart) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) {
    return false;
  }
  const std::string folded = FileForm(keyPart);
  const auto names = [&](std::string_view line) {
    return !line.empty() && line[0] == '[' && ContainsFolded(line, folded);
  };
  std::string buffer(kLongLine + kBlock, '\0');
  std::size_t carried = 0;  // the start of a line that runs on into the next block
  bool skipping = false;    // inside a long line already looked at, up to its end
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer.data() + carried, kBlock);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return !skipping && names(std::string_view(buffer.data(), carried));
    }
    const char* const data = buffer.data();
    const std::size_t end = carried + static_cast<std::size_t>(got);
    std::size_t pos = 0;
    if (skipping) {
      const void* lineEnd = std::memchr(data, '\n', end);
      if (lineEnd == nullptr) {
        carried = 0;
        continue;
      }
      pos = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - data) + 1;
      skipping = false;
    }
    while (const void* found = std::memchr(data + pos, '\n', end - pos)) {
      const auto lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - data);
      if (names(std::string_view(data + pos, lineEnd - pos))) {
        return true;
      }
      pos = lineEnd + 1;
    }
    carried = end - pos;
    if (carried >= kLongLine) {
      // No key name is this long; its start is all that is looked at.
      if (names(std::string_view(data + pos, kLongLine))) {
        return true;
      }
      skipping = true;
      carried = 0;
    } else {
      std::memmove(buffer.data(), data + pos, carried);
    }
  }
}

}  // namespace avimor::platform
