// Feeds arbitrary bytes as a downloaded archive to what Install reads: libarchive's readers of
// zip, 7z, RAR and tar, then the search for aircraft, gauges and what is left out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/install/download_contents.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const avimor::fuzz::InputFile input("Downloads/Pack.zip");
  const std::filesystem::path& download = input.Write(data, size);
  try {
    const avimor::DownloadContents contents = avimor::FindDownloadContents(download);
    // Every place the search gives points at an aircraft or gauge it found.
    for (const auto& [name, place] : contents.places) {
      const std::size_t found =
          place.kind == avimor::EntryPlace::Aircraft ? contents.aircraft.size() : contents.gauges.size();
      if (place.index >= found) {
        std::abort();
      }
    }
  } catch (const avimor::platform::FileError&) {
  }
  return 0;
}
