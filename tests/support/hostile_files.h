// Files in the place of a configuration file that a careless reader hangs on or drowns in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace avimor::test {

enum class HostileKind {
  kFifo,         // a FIFO nobody writes to: opening it for reading waits for ever
  kLinkToZero,   // a symbolic link to /dev/zero: endless, and never a line end
  kEndlessLine,  // a regular (sparse) file of 5 GiB of NULs without a line end
  kBeyondBound,  // `head`, then NULs past the readers' bound, then `tail`
};

std::string KindName(HostileKind kind);

// Makes `file` (and its folders) of that kind. `head` and `tail` are used by kBeyondBound only:
// `head` stands at the start of the file and `tail` after the readers' bound.
void MakeHostileFile(const std::filesystem::path& file, HostileKind kind, std::string_view head = {},
                     std::string_view tail = {});

}  // namespace avimor::test
