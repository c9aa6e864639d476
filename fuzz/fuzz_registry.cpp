// Feeds arbitrary bytes to the registry file reader. What it reads must write back into a file
// that reads again without a line left out and with the same values, and a value stored in it
// (its name and text taken from the input) must read back exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry/registry_format.h"
#include "platform/registry/registry_keys.h"
#include "platform/registry/registry_text.h"

namespace {

using namespace avimor::platform;

void Require(bool holds) {
  if (!holds) {
    std::abort();
  }
}

// Every value of `first` is found, equal, in `second`.
void RequireSameValues(const reg::Document& first, const reg::Document& second) {
  for (const reg::Section& section : first.sections) {
    for (const reg::SectionLine& line : section.lines) {
      if (line.value) {
        const auto found = reg::FindValue(second, section.path, line.value->name);
        Require(found && *found == line.value->value);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  reg::ParseResult parsed = reg::ParseDocument(text);
  reg::ParseDocument(std::string("WINE REGISTRY Version 2\n").append(text));
  if (!parsed.hasHeader) {
    return 0;
  }
  const reg::ParseResult again = reg::ParseDocument(reg::FormatDocument(parsed.document));
  Require(again.IsClean());
  RequireSameValues(parsed.document, again.document);

  // The input's first half names a value, its second half is the value's text.
  const std::string_view name = text.substr(0, size / 2);
  const std::string_view value = text.substr(size / 2);
  const reg::KeyPath key = reg::SplitPath(u"Software\\Avimor\\Prefs");
  const RegValue stored = RegValue::Text(value);
  reg::SetValue(parsed.document, key, {reg::Utf8ToUtf16(name), stored}, reg::Clock::now());
  const reg::ParseResult written = reg::ParseDocument(reg::FormatDocument(parsed.document));
  Require(written.IsClean());
  const auto found = reg::FindValue(written.document, key, reg::Utf8ToUtf16(name));
  Require(found && *found == stored && found->AsText() == std::string(value.substr(0, value.find('\0'))));
  return 0;
}
