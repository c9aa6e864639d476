// Deflating and inflating an entry held whole in memory, with libdeflate: several times faster
// than zlib's streams, and deflating no larger than zlib's level 9 on aircraft files (zlib is
// asked too where it can do better). libdeflate works on whole buffers only, so it takes the
// entries up to kWholeEntryBytes; larger ones stream through zlib (libzip's own deflate and
// inflate), so that the memory held never grows with one file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace avimor::platform {

// The largest entry deflated or inflated whole.
inline constexpr std::uint64_t kWholeEntryBytes = std::uint64_t{8} << 20;

// `data` as a raw deflate stream (zip's method 8): libdeflate's, or zlib's level 9 where that is
// smaller. Throws std::bad_alloc when memory runs out.
std::string DeflateWhole(std::string_view data);

enum class InflateResult {
  kDone,     // `out` holds the data, to its last byte
  kDamaged,  // not a valid deflate stream, or one cut short
  kLonger,   // a valid stream of more data than `out` holds
  kShorter,  // a valid stream of less data than `out` holds
};

// Inflates the raw deflate stream at the start of `compressed` into exactly `out`.
InflateResult InflateWhole(std::string_view compressed, std::span<char> out);

}  // namespace avimor::platform
