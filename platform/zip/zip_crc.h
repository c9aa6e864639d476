// The CRC-32 of zip entries, computed by libdeflate (with the processor's carry-less multiply where
// it has one: several times faster than zlib's tables on the hundreds of megabytes Mothball and
// Roll Out check).
#pragma once

#include <cstdint>
#include <string_view>

namespace avimor::platform {

// Continues a CRC-32 over more bytes; start with 0.
std::uint32_t ZipCrc32(std::uint32_t crc, std::string_view bytes);

}  // namespace avimor::platform
