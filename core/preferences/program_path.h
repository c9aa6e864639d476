// Programs chosen in a file picker: the editor and the add-on applications.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/paths/paths.h"

namespace avimor {

// The part of a path after its last "\" or "/".
std::string_view ProgramFileName(std::string_view path);

// A Windows program's file name: it ends in .exe, .com or .bat, in any capitals.
bool IsWindowsProgramName(std::string_view fileName);

// The path Avimor keeps for a program picked on the host: a Windows program in Windows form
// (C:\... inside the prefix, Z:\... elsewhere), as the simulators and Wine name it; a native
// program keeps its host path, which the launcher starts directly.
std::string ProgramPathFromHost(const platform::DriveMap& drives, const std::filesystem::path& hostPath);

}  // namespace avimor
