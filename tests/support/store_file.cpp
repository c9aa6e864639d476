/*
 * Reads a store file from disk and looks up one key in it, so that a test sees what was really
 * written. Each call parses the file afresh. ReadStoredKey gives an empty map both for a missing
 * key and for a key without values; StoreHasKey tells the two apart.
 */
#include "tests/support/store_file.h"

#include <cstring>

#include "platform/registry/registry_format.h"
#include "platform/registry/registry_text.h"
#include "tests/support/fixtures.h"

namespace avimor::test {
namespace {

namespace reg = platform::reg;

// The result points into `document`, which must outlive it.
const reg::Section* FindSection(const reg::Document& document, std::string_view keyPath) {
  const std::u16string folded = reg::FoldPath(reg::SplitPath(reg::Utf8ToUtf16(keyPath)));
  for (const reg::Section& section : document.sections) {
    if (section.foldedPath == folded) {
      return &section;
    }
  }
  return nullptr;
}

std::string Describe(const platform::RegValue& value) {
  if (value.type == platform::kRegSz) {
    return "sz:" + value.AsText().value_or("");
  }
  // A DWORD that is not four bytes long falls through to the type and byte count form.
  if (value.type == platform::kRegDword && value.data.size() == 4) {
    std::uint32_t number = 0;
    std::memcpy(&number, value.data.data(), sizeof number);
    return "dword:" + std::to_string(number);
  }
  return "type" + std::to_string(value.type) + ":" + std::to_string(value.data.size());
}

reg::Document ReadDocument(const std::filesystem::path& file) {
  // A missing file counts as a store without sections, not as a failure.
  if (!std::filesystem::exists(file)) {
    return {};
  }
  return reg::ParseDocument(ReadFile(file)).document;
}

}  // namespace

StoredValues ReadStoredKey(const std::filesystem::path& file, std::string_view keyPath) {
  const reg::Document document = ReadDocument(file);
  StoredValues values;
  if (const reg::Section* section = FindSection(document, keyPath)) {
    for (const reg::SectionLine& line : section->lines) {
      // Lines that carry no value are skipped.
      if (line.value) {
        values[reg::Utf16ToUtf8(line.value->name)] = Describe(line.value->value);
      }
    }
  }
  return values;
}

bool StoreHasKey(const std::filesystem::path& file, std::string_view keyPath) {
  return FindSection(ReadDocument(file), keyPath) != nullptr;
}

}  // namespace avimor::test
