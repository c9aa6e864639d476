// Where a file or folder picker of the Preferences opens: at the folder of the value it replaces,
// so that the user starts from what is there now.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/paths/paths.h"

namespace avimor {

// The host folder a picker opens at for `value`: a program path or a folder, in Windows form
// (through the prefix's drives) or a host path. The value's own
// folder when it is one, else the nearest folder above it that exists; `fallback` when the value
// is empty or relative or leads to no folder at all.
std::filesystem::path PickerStartFolder(const platform::DriveMap& drives, std::string_view value,
                                        const std::filesystem::path& fallback);

}  // namespace avimor
