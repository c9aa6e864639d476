// The CRC-32 of zip entries, computed by zlib (many bytes at a time, where a table lookup per byte
// is several times slower on the hundreds of megabytes Roll Out checks).
#pragma once

#include <cstdint>
#include <string_view>

namespace avimor::platform {

// Continues a CRC-32 over more bytes; start with 0.
std::uint32_t ZipCrc32(std::uint32_t crc, std::string_view bytes);

}  // namespace avimor::platform
