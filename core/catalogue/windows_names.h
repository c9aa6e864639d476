// Names that a Windows program, the simulators included, can see in a folder listing.
#pragma once

#include <string_view>

namespace avimor {

// False for a name holding a character Windows forbids in a file name (a control character or
// one of \ / : * ? " < > |). Such a name, possible on Linux, is no aircraft folder or archive to
// the simulators, and joined into a Windows-form path it would name another file ("..\x" is a
// step up, not a name).
bool IsWindowsFileName(std::string_view name);

}  // namespace avimor
