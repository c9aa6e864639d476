// Text read from aircraft files keeps its bytes; people see it as UTF-8 when the bytes are valid
// UTF-8, else as Windows-1252, the code page such files were written in. The window, the find
// field and avimor-cli all show and compare it through these functions, so they agree.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace avimor {

// True when the bytes are well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The bytes as shown, in UTF-8: themselves when valid UTF-8, else read as Windows-1252 (its five
// undefined codes become the C1 controls of the same number, as Windows maps them).
std::string ShownText(std::string_view bytes);

// The stored bytes of the entry a person names: the entry whose bytes are `named`, else the first
// whose shown text is; nothing when none is.
const std::string* EntryNamed(std::span<const std::string> entries, std::string_view named);

}  // namespace avimor
