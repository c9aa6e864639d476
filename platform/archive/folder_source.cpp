// A plain folder read as a download: its tree is listed first, each file read when asked for.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>

#include "platform/archive/source_kinds.h"
#include "platform/files/file_descriptor.h"

namespace fs = std::filesystem;

namespace avimor::platform {
namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

class FolderSource : public DownloadSource {
 public:
  explicit FolderSource(const fs::path& folder) : folder_(folder) { List({}); }

  bool NextEntry(DownloadEntry& entry) override {
    if (entries_.empty()) {
      return false;
    }
    current_ = std::move(entries_.front());
    entries_.pop_front();
    entry = current_;
    return true;
  }

  std::uint64_t ReadData(const std::function<void(std::string_view)>& sink, std::uint64_t maxBytes) override {
    const fs::path file = folder_ / current_.name;
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
      throw DownloadError("Unable to read " + file.string() + ".");
    }
    std::vector<char> buffer(kBlockSize);
    std::uint64_t total = 0;
    for (;;) {
      const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        throw DownloadError("Unable to read " + file.string() + ".");
      }
      if (got == 0) {
        break;
      }
      total += static_cast<std::uint64_t>(got);
      if (total > std::min(maxBytes, current_.size)) {
        throw DownloadEntryTooLarge(file.string() + (total > maxBytes ? " is larger than Avimor unpacks."
                                                                      : " grew while it was read."));
      }
      sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    if (total != current_.size) {
      throw DownloadError(file.string() + " changed while it was read.");
    }
    return total;
  }

 private:
  // Depth first, as an archive tool would store the tree: a folder, then what it holds.
  void List(const std::string& relative) {
    const fs::path here = relative.empty() ? folder_ : folder_ / relative;
    const auto listing = ListFolder(here);
    if (!listing) {
      throw DownloadError("Unable to read the folder " + here.string() + ".");
    }
    for (const FolderEntry& item : *listing) {
      if (entries_.size() >= kMaxDownloadEntries) {
        throw DownloadError(TooManyEntriesText(folder_));
      }
      DownloadEntry entry;
      entry.name = relative.empty() ? item.name : relative + "/" + item.name;
      // A pipe or a device is no file to read: it is refused as an archive's special entry is.
      entry.type = item.isLink     ? DownloadEntryType::Link
                   : item.isFolder ? DownloadEntryType::Folder
                   : item.isFile   ? DownloadEntryType::File
                                   : DownloadEntryType::Other;
      entry.size = entry.type == DownloadEntryType::File ? item.size : 0;
      entry.modified = item.modified;
      if (entry.type == DownloadEntryType::Link) {
        std::error_code error;
        entry.linkTarget = fs::read_symlink(here / item.name, error).string();
      }
      entries_.push_back(entry);
      if (entry.type == DownloadEntryType::Folder) {
        List(entry.name);
      }
    }
  }

  fs::path folder_;
  std::deque<DownloadEntry> entries_;
  DownloadEntry current_;
};

}  // namespace

std::unique_ptr<DownloadSource> OpenFolderSource(const fs::path& folder) {
  return std::make_unique<FolderSource>(folder);
}

}  // namespace avimor::platform
