// Reading an entry that fits in memory: its deflated data in one read, inflated by libdeflate in
// one step, its size checked before anyone sees it.
#include <algorithm>

#include "platform/zip/zip.h"
#include "platform/zip/zip_internal.h"
#include "platform/zip/zip_whole_deflate.h"

namespace avimor::platform {
namespace {

// Deflate grows data that does not compress by a few bytes a block; an entry whose deflated data
// is larger than this (damaged, or hostile) streams instead.
constexpr std::uint64_t kMaxWholeCompressedBytes = kWholeEntryBytes + (kWholeEntryBytes >> 4);

}  // namespace

std::optional<std::uint64_t> ZipArchive::WholeCompressedSize(int index, const ZipEntryInfo& info) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  constexpr zip_uint64_t kNeeded = ZIP_STAT_COMP_METHOD | ZIP_STAT_COMP_SIZE | ZIP_STAT_ENCRYPTION_METHOD;
  if (zip_stat_index(&Archive(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & kNeeded) != kNeeded || stat.comp_method != ZIP_CM_DEFLATE ||
      stat.encryption_method != ZIP_EM_NONE || info.size > kWholeEntryBytes ||
      stat.comp_size > kMaxWholeCompressedBytes) {
    return std::nullopt;
  }
  return stat.comp_size;
}

std::string_view ZipArchive::InflateWholeEntry(const ZipEntryInfo& info, std::uint64_t compressedSize,
                                               const std::string& failure) {
  // The buffers stay from one entry to the next: fresh pages for every entry cost more than
  // inflating it.
  std::vector<char>& compressed = wholeBuffers_->compressed;
  std::vector<char>& data = wholeBuffers_->data;
  compressed.resize(std::max<std::size_t>(compressed.size(), static_cast<std::size_t>(compressedSize)));
  data.resize(std::max<std::size_t>(data.size(), static_cast<std::size_t>(info.size)));
  const auto wanted = static_cast<std::size_t>(compressedSize);
  std::size_t got = 0;
  ZipErrorCodes codes;
  while (got < wanted && codes.zipCode == 0) {
    const zip_int64_t read = zip_fread(entry_.get(), compressed.data() + got, wanted - got);
    if (read < 0) {
      codes = CodesOf(*zip_file_get_error(entry_.get()));
    } else if (read == 0) {
      codes.zipCode = ZIP_ER_EOF;
    }
    got += read > 0 ? static_cast<std::size_t>(read) : 0;
  }
  const int closed = zip_fclose(entry_.release());
  if (codes.zipCode == 0) {
    codes.zipCode = closed;
  }
  if (codes.zipCode != 0) {
    Fail(failure + DescribeZipError(codes) + ".", info.name, {}, codes.zipCode, codes.systemCode);
  }

  const std::span<char> inflated(data.data(), static_cast<std::size_t>(info.size));
  std::string why;
  switch (InflateWhole(std::string_view(compressed.data(), wanted), inflated)) {
    case InflateResult::kDone:
      break;
    case InflateResult::kDamaged:
      codes.zipCode = ZIP_ER_COMPRESSED_DATA;
      why = DescribeZipError(codes);
      break;
    // libzip's own reading sees these as the archive's inconsistency too.
    case InflateResult::kLonger:
      codes.zipCode = ZIP_ER_INCONS;
      why = "it holds more data than the archive declares";
      break;
    case InflateResult::kShorter:
      codes.zipCode = ZIP_ER_INCONS;
      why = "it holds less data than the archive declares";
      break;
  }
  if (codes.zipCode != 0) {
    Fail(failure + why + ".", info.name, {}, codes.zipCode);
  }
  return std::string_view(inflated.data(), inflated.size());
}

}  // namespace avimor::platform
