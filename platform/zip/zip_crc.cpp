#include "platform/zip/zip_crc.h"

#include <zlib.h>

namespace avimor::platform {

std::uint32_t ZipCrc32(std::uint32_t crc, std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<z_size_t>(bytes.size())));
}

}  // namespace avimor::platform
