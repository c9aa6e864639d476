#include "platform/archive/entry_name_text.h"

#include <array>

namespace avimor::platform {
namespace {

locale_t Utf8Locale() {
  // Made once and kept for the life of the program, as the C library's own locales are.
  static const locale_t utf8 = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return made != static_cast<locale_t>(nullptr)
               ? made
               : newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
  }();
  return utf8;
}

void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// Without a UTF-8 locale on the machine the thread keeps its own, and names that it cannot hold are
// reported as names that cannot be read.
Utf8ThreadLocale::Utf8ThreadLocale()
    : previous_(Utf8Locale() != static_cast<locale_t>(nullptr) ? uselocale(Utf8Locale())
                                                               : static_cast<locale_t>(nullptr)) {}

Utf8ThreadLocale::~Utf8ThreadLocale() {
  if (previous_ != static_cast<locale_t>(nullptr)) {
    uselocale(previous_);
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  // 0x80 to 0x9F; the five codes Windows-1252 leaves unused show as U+FFFD.
  static constexpr std::array<char32_t, 32> kHigh = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(text, byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char32_t{byte});
  }
  return text;
}

}  // namespace avimor::platform
