// Comparisons "without regard to case": ASCII letters fold, every other byte compares as itself,
// which keeps UTF-8 text intact.
#pragma once

#include <string>
#include <string_view>

namespace avimor {

inline char FoldCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b);
// True when `text` begins with `prefix`; a text shorter than the prefix never does.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// True when `text` ends with `ending`; a text shorter than the ending never does.
bool EndsWithNoCase(std::string_view text, std::string_view ending);
std::string ToLowerAscii(std::string_view text);

}  // namespace avimor
