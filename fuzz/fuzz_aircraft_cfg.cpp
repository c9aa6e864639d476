// Feeds arbitrary bytes to the aircraft configuration reader, both as a file on disk (through the
// bounded text reader) and as an archive entry read in memory; the two must agree. The [fltsim.N]
// sections of the same bytes must lie in file order inside the text, each from a '[' at a line
// start, and their titles must be list entries in the same order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/file_lines.h"
#include "core/catalogue/fltsim_sections.h"
#include "core/catalogue/memory_lines.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace avimor;
  static const fuzz::InputFile input("Aircraft/aircraft.cfg");
  std::vector<std::string> fromFile;
  std::vector<std::string> filePanels;
  FileLines file;
  if (!file.Open(input.Write(data, size))) {
    std::abort();
  }
  const int fileCount = GetAcftNames(file, fromFile, filePanels);

  std::vector<std::string> fromMemory = {"left by the caller"};
  std::vector<std::string> memoryPanels = {"stale"};
  MemoryLines memory(std::string_view(reinterpret_cast<const char*>(data), size));
  const int memoryCount = GetAcftNames(memory, fromMemory, memoryPanels);

  if (fileCount != memoryCount || filePanels != memoryPanels || fileCount < 0 ||
      static_cast<std::size_t>(fileCount) > fromFile.size()) {
    std::abort();
  }
  for (int k = 0; k < fileCount; ++k) {
    if (fromFile[k] != fromMemory[k] || fromFile[k].empty()) {
      std::abort();
    }
    PanelLineAt(filePanels, k);
  }

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t after = 0;
  int listed = 0;
  for (const FltsimSection& section : ReadFltsimSections(text)) {
    if (section.begin < after || section.end <= section.begin || section.end > size ||
        text[section.begin] != '[' || (section.begin > 0 && text[section.begin - 1] != '\n') ||
        section.number < 0) {
      std::abort();
    }
    after = section.end;
    if (section.title.empty()) {
      continue;
    }
    while (listed < memoryCount && fromMemory[listed] != section.title) {
      ++listed;
    }
    if (listed++ == memoryCount) {
      std::abort();
    }
  }
  return 0;
}
