#include "platform/zip/zip_whole_deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <memory>
#include <new>

namespace avimor::platform {
namespace {

// Level 9 is as small as zlib's level 9 on the kinds of aircraft file measured (models, textures,
// panels, sounds) in a third of the time; libdeflate's levels 10 to 12 are smaller still on models
// but larger on textures and slower than zlib on noise.
constexpr int kLevel = 9;
// Where zlib can still do better, it is asked too and the smaller stream kept: on very small files
// (libdeflate stores a file of a few bytes, where zlib codes it in fewer), and on data that packs
// to less than a fifth, whose long repeats zlib's deeper search at level 9 can find better. Both
// cost zlib little; on the rest libdeflate's block choice gives the smaller stream.
constexpr std::size_t kSmallFileBytes = 4096;
constexpr std::size_t kRepetitiveShare = 5;
// As libzip's own deflate: raw deflate at level 9, its window and memory level.
constexpr int kZlibLevel = 9;
constexpr int kZlibMemLevel = 9;

struct CompressorFreer {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
struct DecompressorFreer {
  void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// Each thread keeps its own: they are not shared between threads, and making one costs more than
// deflating a small file.
libdeflate_compressor& Compressor() {
  thread_local std::unique_ptr<libdeflate_compressor, CompressorFreer> compressor(
      libdeflate_alloc_compressor(kLevel));
  if (!compressor) {
    throw std::bad_alloc();
  }
  return *compressor;
}

libdeflate_decompressor& Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFreer> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor) {
    throw std::bad_alloc();
  }
  return *decompressor;
}

struct ZlibStream {
  ZlibStream() {
    if (deflateInit2(&stream, kZlibLevel, Z_DEFLATED, -MAX_WBITS, kZlibMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      throw std::bad_alloc();
    }
  }
  ~ZlibStream() { deflateEnd(&stream); }
  ZlibStream(const ZlibStream&) = delete;
  ZlibStream& operator=(const ZlibStream&) = delete;
  z_stream stream{};
};

// `data` deflated by zlib as libzip would.
std::string ZlibDeflate(std::string_view data) {
  thread_local ZlibStream zlib;
  z_stream& stream = zlib.stream;
  deflateReset(&stream);
  std::string deflated(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
  stream.avail_out = static_cast<uInt>(deflated.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
    throw std::bad_alloc();  // deflateBound makes room for all of it: only memory can run out
  }
  deflated.resize(stream.total_out);
  return deflated;
}

}  // namespace

std::string DeflateWhole(std::string_view data) {
  libdeflate_compressor& compressor = Compressor();
  std::string deflated(libdeflate_deflate_compress_bound(&compressor, data.size()), '\0');
  const std::size_t size =
      libdeflate_deflate_compress(&compressor, data.data(), data.size(), deflated.data(), deflated.size());
  deflated.resize(size);
  if (data.size() <= kSmallFileBytes || deflated.size() * kRepetitiveShare < data.size()) {
    if (std::string byZlib = ZlibDeflate(data); byZlib.size() < deflated.size()) {
      return byZlib;
    }
  }
  deflated.shrink_to_fit();
  return deflated;
}

InflateResult InflateWhole(std::string_view compressed, std::span<char> out) {
  std::size_t inflated = 0;
  switch (libdeflate_deflate_decompress_ex(&Decompressor(), compressed.data(), compressed.size(), out.data(),
                                           out.size(), nullptr, &inflated)) {
    case LIBDEFLATE_SUCCESS:
      return inflated == out.size() ? InflateResult::kDone : InflateResult::kShorter;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
      return InflateResult::kLonger;
    default:
      return InflateResult::kDamaged;
  }
}

}  // namespace avimor::platform
