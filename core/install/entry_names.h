// Download entry names as Avimor checks them before anything of an entry is written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace avimor {

// The parts of a stored name ("/" between them), with empty and "." parts dropped.
std::vector<std::string> NameParts(std::string_view storedName);

// Why a stored name cannot be written inside the aircraft folder: it leaves the folder (absolute,
// or a ".." part), or a part is a name Windows cannot hold (a reserved device name, a character
// Windows forbids, "\" among them, or a trailing dot or blank). Empty when it can be written.
std::string WhyNameRefused(std::string_view storedName);

// The path of `relative` (a stored name) under `base`, each part matched to what already exists
// there in any capitals, as Windows would: two entries "Model/a" and "model/b" share one folder.
std::filesystem::path PathUnder(const std::filesystem::path& base, const std::string& relative);

// True when a name is a single part that Windows can hold as a file or folder name.
bool IsWindowsName(std::string_view part);

// True when the name neither starts at the root nor has a ".." part: it stays inside the folder it
// is unpacked into.
bool StaysInside(std::string_view storedName);

// A stored name for a message: each control character as a backslash and three octal digits
// ("Cub\001"), as `ls -b` shows it, since it would be invisible or act on the terminal.
std::string ShownName(std::string_view storedName);

}  // namespace avimor
