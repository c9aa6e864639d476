// The CRC-32 of a file's bytes, as zip archives keep it for each entry (ISO 3309, the polynomial
// of zlib and PKWARE's APPNOTE).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace avimor {

// Continues a CRC-32 over more bytes; start with 0.
std::uint32_t UpdateCrc32(std::uint32_t crc, std::string_view bytes);
// Nothing when the file cannot be read to its end.
std::optional<std::uint32_t> FileCrc32(const std::filesystem::path& file);

}  // namespace avimor
