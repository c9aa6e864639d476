// Feeds arbitrary bytes as an archive to the zip kit: opening, listing every entry, looking one
// up by name and reading entries in memory, as the mothballed catalogue does with an archive it
// finds in the archive folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "platform/zip/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace avimor::platform;
  static const avimor::fuzz::InputFile input("Archives/Cessna.zip");
  static ZipArchive zip;
  const std::filesystem::path& archive = input.Write(data, size);
  try {
    zip.OpenZip(archive, ZipMode::Existing);
    const int count = zip.ZipEntryCount();
    for (int i = 0; i < count && i < 256; ++i) {
      const ZipEntryInfo info = zip.ZipEntry(i);
      // The first entry of that name in any capitals is this one or one before it.
      if (zip.FindZipEntry(info.name) > i) {
        std::abort();
      }
      if (const auto bytes = zip.ReadZipEntry(i, 1 << 16); bytes && bytes->size() > (1 << 16)) {
        std::abort();
      }
    }
    zip.FindZipEntry("Cessna\\aircraft.cfg");
    zip.CloseZip();
  } catch (const ZipError&) {
  }
  if (zip.IsOpen()) {
    std::abort();
  }
  return 0;
}
