// Reading entries: into memory, through to their end for checking, and the loop both share.
#include <algorithm>
#include <vector>

#include "platform/zip/zip.h"
#include "platform/zip/zip_crc.h"
#include "platform/zip/zip_internal.h"

namespace avimor::platform {
namespace {

// Entries that libzip can list but not unpack; anything else failing to open is damage.
bool IsUnsupported(int zipCode) {
  return zipCode == ZIP_ER_COMPNOTSUPP || zipCode == ZIP_ER_ENCRNOTSUPP || zipCode == ZIP_ER_NOPASSWD ||
         zipCode == ZIP_ER_WRONGPASSWD;
}

constexpr std::size_t kReadPiece = 65535;
// An entry inflated whole is checked and handed on in pieces that stay in the processor's cache
// from the one to the other.
constexpr std::size_t kInflatedPiece = std::size_t{256} * 1024;

}  // namespace

bool ZipArchive::OpenEntry(int index, const ZipEntryInfo& info, bool whole) {
  entry_.reset();
  if (info.isFolder || info.isLink || info.size > kMaxZipEntrySize) {
    return false;
  }
  wholeCompressedSize_ = whole ? WholeCompressedSize(index, info) : std::nullopt;
  zip_file* opened = zip_fopen_index(&Archive(), static_cast<zip_uint64_t>(index),
                                     wholeCompressedSize_ ? ZIP_FL_COMPRESSED : 0);
  if (!opened) {
    const ZipErrorCodes codes = CodesOf(*zip_get_error(archive_.get()));
    if (IsUnsupported(codes.zipCode)) {
      return false;
    }
    Fail("Unable to read " + info.name + " from the archive " + path_.string() + ": " +
             DescribeZipError(codes) + ".",
         info.name, {}, codes.zipCode, codes.systemCode);
  }
  entry_.reset(opened);
  return true;
}

void ZipArchive::PumpEntry(const ZipEntryInfo& info, const std::function<bool(std::string_view)>& sink) {
  const std::string failure = "Unable to read " + info.name + " from the archive " + path_.string() + ": ";
  if (wholeCompressedSize_) {
    std::uint32_t crc = 0;
    for (std::string_view rest = InflateWholeEntry(info, *wholeCompressedSize_, failure); !rest.empty();) {
      const std::string_view piece = rest.substr(0, kInflatedPiece);
      crc = ZipCrc32(crc, piece);
      if (!sink(piece)) {
        return;
      }
      rest.remove_prefix(piece.size());
    }
    if (crc != info.crc) {
      Fail(failure + DescribeZipError({ZIP_ER_CRC, 0}) + ".", info.name, {}, ZIP_ER_CRC);
    }
    return;
  }
  std::vector<char> piece(kReadPiece);
  std::uint64_t total = 0;
  for (;;) {
    const zip_int64_t read = zip_fread(entry_.get(), piece.data(), piece.size());
    if (read < 0) {
      const ZipErrorCodes codes = CodesOf(*zip_file_get_error(entry_.get()));
      Fail(failure + DescribeZipError(codes) + ".", info.name, {}, codes.zipCode, codes.systemCode);
    }
    if (read == 0) {
      break;
    }
    total += static_cast<std::uint64_t>(read);
    // libzip only compares the size at the end; a bomb that lies about its size stops here.
    if (total > info.size) {
      Fail(failure + "it holds more data than the archive declares.", info.name, {}, ZIP_ER_INCONS);
    }
    if (!sink(std::string_view(piece.data(), static_cast<std::size_t>(read)))) {
      entry_.reset();
      return;
    }
  }
  // The CRC is checked at the end of the data and reported by zip_fclose as well.
  const int closed = zip_fclose(entry_.release());
  if (closed != 0) {
    Fail(failure + DescribeZipError({closed, 0}) + ".", info.name, {}, closed);
  }
  if (total != info.size) {
    Fail(failure + "it holds less data than the archive declares.", info.name, {}, ZIP_ER_INCONS);
  }
}

std::optional<std::string> ZipArchive::ReadZipEntry(int index, std::size_t maxBytes) {
  const ZipEntryInfo info = ZipEntry(index);
  // An entry that fits is read to its end so that its CRC is checked; the declared size bounds it.
  const bool whole = info.size <= maxBytes;
  if (!OpenEntry(index, info, whole)) {
    return std::nullopt;
  }
  std::string data;
  PumpEntry(info, [&](std::string_view piece) {
    data.append(piece.substr(0, maxBytes - data.size()));
    return whole || data.size() < maxBytes;
  });
  return data;
}

void ZipArchive::VerifyAllEntries() {
  Archive();
  const int count = ZipEntryCount();
  for (int i = 0; i < count; ++i) {
    const ZipEntryInfo info = ZipEntry(i);
    if (!info.isFolder) {
      if (!OpenEntry(i, info, true)) {
        Fail("Unable to read " + info.name + " from the archive " + path_.string() +
                 ": Avimor cannot unpack it.",
             info.name);
      }
      PumpEntry(info, [](std::string_view) { return true; });
    }
    ReportEntryDone(i);
    if (cancel_ && cancel_()) {
      Fail("Checking the archive " + path_.string() + " was stopped.");
    }
  }
}

void ZipArchive::EndZipEntry() {
  entry_.reset();
}

}  // namespace avimor::platform
