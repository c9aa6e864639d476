#include "platform/registry/registry_text.h"

#include <utility>

namespace avimor::platform::reg {
namespace {

constexpr char16_t kEscapedByteBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The code point of the valid UTF-8 sequence at text[pos] and its length, or length 0.
std::pair<char32_t, std::size_t> DecodeSequence(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    return {lead, 1};
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return {0, 0};
  }
  if (text.size() - pos < length) {
    return {0, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) {
      return {0, 0};
    }
    value = (value << 6) | (byte & 0x3F);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < minimum || value > 0x10FFFF || surrogate) {
    return {0, 0};
  }
  return {value, length};
}

void AppendCodePoint(std::u16string& out, char32_t value) {
  if (value < 0x10000) {
    out.push_back(static_cast<char16_t>(value));
  } else {
    value -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 | (value >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 | (value & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (value >> 6)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else if (value < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (value >> 12)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (value >> 18)));
    out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void AppendUtf8Char(std::u16string& out, std::string_view text, std::size_t& pos) {
  const auto [value, length] = DecodeSequence(text, pos);
  if (length == 0) {
    out.push_back(static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(text[pos])));
    ++pos;
    return;
  }
  AppendCodePoint(out, value);
  pos += length;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    AppendUtf8Char(out, utf8, pos);
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= kEscapedByteBase + 0x80 && unit <= kEscapedByteBase + 0xFF) {
      out.push_back(static_cast<char>(unit - kEscapedByteBase));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::vector<std::uint8_t> ToStringData(std::u16string_view units) {
  std::vector<std::uint8_t> data;
  data.reserve(units.size() * 2 + 2);
  for (char16_t unit : units) {
    data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  data.insert(data.end(), {0, 0});
  return data;
}

std::u16string FromStringData(std::span<const std::uint8_t> data) {
  std::u16string units;
  units.reserve(data.size() / 2);
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  return units;
}

char16_t FoldCase(char16_t unit) {
  const auto plus = [unit](int offset) { return static_cast<char16_t>(unit + offset); };
  const bool even = unit % 2 == 0;
  if (unit < 0x80) {
    return unit >= 'A' && unit <= 'Z' ? plus(0x20) : unit;
  }
  if ((unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) || (unit >= 0x391 && unit <= 0x3A9 && unit != 0x3A2) ||
      (unit >= 0x410 && unit <= 0x42F)) {
    return plus(0x20);
  }
  if (unit == 0x130) {
    return u'i';
  }
  if (unit == 0x178) {
    return 0xFF;
  }
  if (((unit >= 0x100 && unit <= 0x137) || (unit >= 0x14A && unit <= 0x177) ||
       (unit >= 0x460 && unit <= 0x481) || (unit >= 0x48A && unit <= 0x4BF)) &&
      even) {
    return plus(1);
  }
  if (((unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E)) && !even) {
    return plus(1);
  }
  if (unit == 0x386) {
    return 0x3AC;
  }
  if (unit >= 0x388 && unit <= 0x38A) {
    return plus(0x25);
  }
  if (unit == 0x38C) {
    return 0x3CC;
  }
  if (unit == 0x38E || unit == 0x38F) {
    return plus(0x3F);
  }
  if (unit >= 0x400 && unit <= 0x40F) {
    return plus(0x50);
  }
  return unit;
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& unit : folded) {
    unit = FoldCase(unit);
  }
  return folded;
}

}  // namespace avimor::platform::reg
