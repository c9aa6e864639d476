// What the zip kit's own files share: libzip itself is not part of the kit's interface.
#pragma once

#include <zip.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace avimor::platform {

// The file that a source could not read while the archive was being written.
struct ZipReadFailure {
  std::filesystem::path file;
  int systemCode = 0;
};

// The names held by the folders that entries are unpacked into, each folder listed once: looking
// every new name up again in a folder of thousands of files would list it once for each file.
class FolderNames {
 public:
  // The name under which `folder` holds `name`: the exact name, else the first in listing order
  // that equals it without regard to case, else `name` itself.
  std::string Match(const std::filesystem::path& folder, const std::string& name);
  // The path of `parts` under `folder`, each part matched as Match does and noted as held, since
  // unpacking is about to create what does not exist yet.
  std::filesystem::path Resolve(const std::filesystem::path& folder, const std::vector<std::string>& parts);
  void Clear() { listings_.clear(); }

 private:
  struct Listing {
    std::set<std::string> exact;
    std::map<std::string, std::string> byFolded;
  };
  Listing& ListingOf(const std::filesystem::path& folder);

  std::map<std::filesystem::path, Listing> listings_;
};

// What entries inflated whole are read into, kept from one entry to the next.
struct WholeEntryBuffers {
  std::vector<char> compressed;
  std::vector<char> data;
};

// A libzip error split into libzip's code and the system's errno (0 when it carries none).
struct ZipErrorCodes {
  int zipCode = 0;
  int systemCode = 0;
};
ZipErrorCodes CodesOf(const zip_error_t& error);

// Why an archive or entry failed, in Avimor's words, to follow "...: ".
std::string DescribeZipError(ZipErrorCodes codes);

// A source that reads `file` when the archive is written (libzip reads at zip_close). A file that
// cannot be opened or read then is noted in `failure`, which must outlive the source. Nothing when
// libzip cannot make the source (its error is in `archive`).
zip_source_t* NewFileSource(zip_t& archive, const std::filesystem::path& file, std::uint64_t size,
                            std::time_t modified, ZipReadFailure& failure);

}  // namespace avimor::platform
