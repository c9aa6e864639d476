#include <cstring>

#include "platform/zip/zip.h"
#include "platform/zip/zip_internal.h"

namespace avimor::platform {

namespace {

// "libzip error N", then the system's error where there is one.
std::string ZipCodesDetail(int zipCode, int systemCode) {
  std::string detail;
  if (zipCode != 0) {
    detail = "libzip error " + std::to_string(zipCode);
  }
  if (systemCode != 0) {
    detail += (detail.empty() ? "" : ", ") + SystemErrorDetail(systemCode);
  }
  return detail;
}

}  // namespace

ZipError::ZipError(const std::string& message, std::filesystem::path archive, std::string entry,
                   std::filesystem::path file, int zipCode, int systemCode)
    : FileError(message, ZipCodesDetail(zipCode, systemCode)),
      archive_(std::move(archive)),
      entry_(std::move(entry)),
      file_(std::move(file)),
      zipCode_(zipCode),
      systemCode_(systemCode) {}

ZipErrorCodes CodesOf(const zip_error_t& error) {
  const int systemCode = zip_error_system_type(&error) == ZIP_ET_SYS ? zip_error_code_system(&error) : 0;
  return {zip_error_code_zip(&error), systemCode};
}

std::string DescribeZipError(ZipErrorCodes codes) {
  switch (codes.zipCode) {
    case ZIP_ER_NOZIP:
      return "it is not a zip archive";
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return "it is damaged";
    case ZIP_ER_CRC:
      return "its data does not match its checksum";
    case ZIP_ER_NOENT:
      return "it does not exist";
    case ZIP_ER_MULTIDISK:
      return "it is one part of an archive split over several disks";
    case ZIP_ER_COMPNOTSUPP:
      return "it is compressed with a method Avimor cannot read";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return "it is encrypted";
    case ZIP_ER_MEMORY:
      return "there is not enough memory";
    default:
      break;
  }
  if (codes.systemCode != 0) {
    return std::strerror(codes.systemCode);
  }
  zip_error_t error;
  zip_error_init_with_code(&error, codes.zipCode);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace avimor::platform
