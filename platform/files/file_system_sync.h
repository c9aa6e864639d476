// Flushing a whole file system at once: one call makes every file and folder written there durable,
// where a sync of each file would wait for the disk once per file.
#pragma once

#include <filesystem>

namespace avimor::platform {

// Flushes the file system that holds `path` (a file or a folder) to disk. False when the path
// cannot be opened or the flush fails.
bool SyncFileSystem(const std::filesystem::path& path);

}  // namespace avimor::platform
