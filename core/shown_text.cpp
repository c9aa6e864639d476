#include "core/shown_text.h"

#include <algorithm>

#include "platform/text/windows_1252.h"

namespace avimor {
namespace {

// The length of the well-formed sequence that starts at `at`; 0 when none does.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  // The second byte's range rules out overlong forms, surrogates and codes past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (at + length > bytes.size() || byte(1) < low || byte(1) > high) {
    return 0;
  }
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(k) < 0x80 || byte(k) > 0xBF) {
      return 0;
    }
  }
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

std::string ShownText(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : platform::Windows1252ToUtf8(bytes);
}

const std::string* EntryNamed(std::span<const std::string> entries, std::string_view named) {
  auto found = std::find(entries.begin(), entries.end(), named);
  if (found == entries.end()) {
    found = std::find_if(entries.begin(), entries.end(),
                         [&](const std::string& entry) { return ShownText(entry) == named; });
  }
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace avimor
