// Bytes in the code page the simulators' files and old archives were written in, as UTF-8: how
// Avimor shows text that is not UTF-8, in the lists and in the names of a download alike.
#pragma once

#include <string>
#include <string_view>

namespace avimor::platform {

// Each byte read as Windows-1252; its five undefined codes become the C1 controls of the same
// number, as Windows maps them.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace avimor::platform
