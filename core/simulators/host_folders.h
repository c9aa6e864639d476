// The folders Avimor needs from the machine, in the Windows form the rest of the core uses.
#pragma once

#include <string>
#include <string_view>

#include "platform/paths/paths.h"

namespace avimor {

// Creates every missing folder along a Windows-form path up to its last backslash, so
// "C:\Tools\AircraftFS98\" creates AircraftFS98 and "C:\a\b" creates only a. True when the
// folder exists afterwards.
bool MakeSureFolderPathExists(const platform::DriveMap& drives, std::string_view windowsPath);

// The Windows folder: the prefix's C:\windows. Without a prefix (or without a windows folder in it)
// a private per-user folder that only its owner may enter, created when missing.
std::string WindowsFolder(const platform::DriveMap& drives);

// The Windows folder followed by "\TEMP", where archive entries are unpacked for reading.
std::string TempFolder(const platform::DriveMap& drives);

// Avimor's own program folder, where the default archive folders go: C:\Program Files\Avimor
// inside the prefix, where the Windows installer would have put it, or $XDG_DATA_HOME/avimor
// (default ~/.local/share/avimor) in Windows form when the prefix has no drive C:. Created when
// missing. The folder Avimor is started from never matters.
std::string ProgramFolder(const platform::DriveMap& drives);

}  // namespace avimor
