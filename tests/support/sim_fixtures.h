// A Wine prefix whose system.reg was written by 32-bit installers on a 64-bit prefix.
#pragma once

#include <string>

namespace avimor::test {

// FS2002 at C:\Games\FS2002 (under Wow6432Node, with a stale 64-bit twin elsewhere), FS2K at
// "C:\FS2K\" (with its trailing backslash), CFS as an unexpanded REG_EXPAND_SZ; FS98 stored as a
// REG_DWORD and CFS2 as REG_BINARY, so neither of those two counts as installed.
std::string InstalledSimsSystemReg();

}  // namespace avimor::test
