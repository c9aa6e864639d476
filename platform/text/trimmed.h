// Blanks cut from both ends of a value read from a settings-like text file.
#pragma once

#include <string_view>

namespace avimor::platform {

inline constexpr std::string_view kSpacesAndTabs = " \t";
// Also the carriage return a line of a CRLF file keeps when it is split at its line feeds.
inline constexpr std::string_view kLineBlanks = " \t\r";

// `text` without the characters of `blanks` at either end; empty when it holds nothing else.
inline std::string_view Trimmed(std::string_view text, std::string_view blanks = kSpacesAndTabs) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace avimor::platform
