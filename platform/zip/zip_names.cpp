#include "platform/zip/zip_names.h"

#include <algorithm>
#include <cctype>

namespace avimor::platform {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view WithoutDrive(std::string_view name) {
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    name.remove_prefix(2);
  }
  return name;
}

}  // namespace

std::optional<std::vector<std::string>> EntryNameParts(std::string_view name) {
  std::vector<std::string> parts;
  std::string_view rest = WithoutDrive(name);
  while (!rest.empty()) {
    const auto end = std::find_if(rest.begin(), rest.end(), IsSeparator);
    const std::string_view part(rest.begin(), end);
    rest.remove_prefix(part.size() + (end != rest.end() ? 1 : 0));
    if (part == "..") {
      return std::nullopt;
    }
    if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
  }
  if (parts.empty()) {
    return std::nullopt;
  }
  return parts;
}

std::string WindowsEntryName(std::string_view storedName) {
  while (!storedName.empty() && IsSeparator(storedName.back())) {
    storedName.remove_suffix(1);
  }
  std::string name(storedName);
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

bool EndsWithSeparator(std::string_view name) {
  return !name.empty() && IsSeparator(name.back());
}

bool EqualWithoutCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
  return folded;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace avimor::platform
