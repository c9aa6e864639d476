// Entry names: Windows form inside Avimor, "/" between the parts in the archive.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace avimor::platform {

// The parts of an entry name below the folder it belongs to: a drive ("C:") and leading separators
// are dropped, "\" and "/" both separate, empty and "." parts collapse. Nothing when a part is ".."
// or no part is left: such a name would point outside its folder, or at the folder itself.
std::optional<std::vector<std::string>> EntryNameParts(std::string_view name);

// A stored name in Windows form: "/" becomes "\" and trailing separators are dropped.
std::string WindowsEntryName(std::string_view storedName);

bool EndsWithSeparator(std::string_view name);

// Compares folding ASCII letters, as entry names are compared.
bool EqualWithoutCase(std::string_view a, std::string_view b);
// The name with its ASCII letters folded: equal for two names that EqualWithoutCase finds equal.
std::string FoldedName(std::string_view name);

bool IsValidUtf8(std::string_view text);

}  // namespace avimor::platform
