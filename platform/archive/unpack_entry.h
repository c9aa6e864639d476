// Writing a download's entries to disk, and comparing what was written with what is there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/archive/download_source.h"

namespace avimor::platform {

// Writes the current file entry of `source` as the new file `target` (never over an existing file
// or through a link), at most `maxBytes`, with the entry's time. Its data is only started on its
// way to disk: SyncFileSystemOf its folder flushes it, with every other file unpacked. `written` sees
// the size of each piece. Throws DownloadError when the data is damaged or too large and FileError
// when the file cannot be made or written; a file begun is then removed.
void UnpackEntry(DownloadSource& source, const DownloadEntry& entry, const std::filesystem::path& target,
                 std::uint64_t maxBytes, const std::function<void(std::uint64_t)>& written = {});

// True when both files can be read and hold the same bytes.
bool SameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace avimor::platform
