// Feeds arbitrary bytes to the reader of a repaint's note (the [fltsim.N] blocks of a download's
// .cfg or .txt file). Each block, given a title and a texture and written as Add Livery writes it,
// must read back as exactly one section with that number, title and texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/fltsim_sections.h"
#include "core/liveries/livery_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace avimor;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int number = 0;
  for (NoteBlock& note : BlocksOfNote(text)) {
    BlockTitle(note.block);
    SetBlockTitle(note.block, "Fuzzed Livery");
    SetBlockTexture(note.block, "Fuzzed");
    for (const std::string_view end : {"\r\n", "\n"}) {
      const std::vector<FltsimSection> read = ReadFltsimSections(BlockText(number, note.block, end));
      if (read.size() != 1 || read.front().number != number || read.front().title != "Fuzzed Livery" ||
          read.front().texture != "Fuzzed") {
        std::abort();
      }
    }
    ++number;
  }
  return 0;
}
