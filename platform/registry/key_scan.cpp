#include "platform/registry/key_scan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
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
  std::array<char, 1 << 16> block{};
  std::string line;  // the key line that runs on past the block read last
  bool inKeyLine = false;
  bool lineStart = true;
  for (;;) {
    const ssize_t got = ::read(fd.Get(), block.data(), block.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return inKeyLine && ContainsFolded(line, folded);
    }
    for (const char c : std::string_view(block.data(), static_cast<std::size_t>(got))) {
      if (c == '\n') {
        if (inKeyLine && ContainsFolded(line, folded)) {
          return true;
        }
        inKeyLine = false;
        lineStart = true;
        continue;
      }
      if (lineStart) {
        inKeyLine = c == '[';
        line.clear();
      }
      lineStart = false;
      if (inKeyLine) {
        line += c;
      }
    }
  }
}

}  // namespace avimor::platform
