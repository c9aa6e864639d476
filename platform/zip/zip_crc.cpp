#include "platform/zip/zip_crc.h"

#include <libdeflate.h>

namespace avimor::platform {

std::uint32_t ZipCrc32(std::uint32_t crc, std::string_view bytes) {
  return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

}  // namespace avimor::platform
