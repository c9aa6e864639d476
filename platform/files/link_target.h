// Where a symbolic link finally leads, for writers that must replace the file a link names
// instead of the link itself.
#pragma once

#include <filesystem>

namespace avimor::platform {

// The file `path` names once every symbolic link in its last part is followed, level after level,
// a relative link taken relative to the folder that holds it. `path` itself when it is no link;
// the first path that does not exist when a link dangles (so a write creates the file the link
// names); `path` itself again when the links go round in a loop or run deeper than the kernel
// follows them.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

}  // namespace avimor::platform
