// What the zip kit's own files share: libzip itself is not part of the kit's interface.
#pragma once

#include <zip.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace avimor::platform {

// The file that a source could not read while the archive was being written.
struct ZipReadFailure {
  std::filesystem::path file;
  int systemCode = 0;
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
