// Whether Mothball could delete a whole folder once its archive is written. It is checked before
// anything is written, so that Mothball never stops half-way through a deletion with part of the
// aircraft gone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/parking/folder_tree.h"

namespace avimor {

// Why deleting the recorded tree base/folder would stop part-way, naming the first file (in the
// order they are deleted) or folder that could not go, and what the user can do about it; nothing
// when every one can be deleted.
std::optional<std::string> DeletionProblem(const std::filesystem::path& base, std::string_view folder,
                                           const FolderRecord& record);

}  // namespace avimor
