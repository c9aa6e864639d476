// Text as the registry holds it: UTF-16 code units, converted from and to Avimor's UTF-8, and
// folded so that names compare without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace avimor::platform::reg {

// Appends the UTF-16 form of the UTF-8 character that starts at text[pos] and moves pos past it.
// A byte that starts no valid sequence stands for itself as the code unit U+DC00 + byte (a lone
// low surrogate), so text that is not UTF-8 survives the trip through the registry unchanged.
void AppendUtf8Char(std::u16string& out, std::string_view text, std::size_t& pos);

std::u16string Utf8ToUtf16(std::string_view utf8);
// The reverse of Utf8ToUtf16: a lone U+DC80..U+DCFF gives back its byte; any other unpaired
// surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// String data as Windows stores it: the units in little-endian order, then a NUL unit.
std::vector<std::uint8_t> ToStringData(std::u16string_view units);
// The code units of little-endian data, all of them (NULs included); an odd last byte is ignored.
std::u16string FromStringData(std::span<const std::uint8_t> data);

// Lower case of one code unit for ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic; every
// other unit is its own folded form. Wine compares registry names through lower case too.
char16_t FoldCase(char16_t unit);
std::u16string FoldCase(std::u16string_view text);

}  // namespace avimor::platform::reg
