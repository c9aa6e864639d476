// A quick folder listing: each entry's name and kind only, for scans over folders with thousands of
// entries, where ListFolder's attributes, times and sizes would cost a stat and an attribute read
// per entry.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace avimor::platform {

enum class EntryKind {
  File,    // a regular file
  Folder,  // a real folder (a link to a folder is a Link)
  Link,    // a symbolic link, whatever it points to
  Other,   // a device, a pipe or a socket
};

struct NamedEntry {
  std::string name;  // as the file system stores it
  EntryKind kind = EntryKind::Other;
};

// The entries of a folder in the order the file system returns them, without "." and "..", as
// ListFolder gives them. The kind comes from the directory entry itself; only a file system that
// does not record it there is asked with a stat. Nothing when the folder cannot be read.
std::optional<std::vector<NamedEntry>> ListFolderNames(const std::filesystem::path& folder);

// The same entries handed to `visit` one by one as they are read, so that work on the first can
// begin while the rest are still being read. False when the folder cannot be read; a listing that
// fails part-way has already handed over some entries, which the caller then drops.
bool VisitFolderNames(const std::filesystem::path& folder,
                      const std::function<void(NamedEntry entry)>& visit);

}  // namespace avimor::platform
