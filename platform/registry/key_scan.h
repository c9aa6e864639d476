// A quick look into a registry file for the name of a key, without parsing the file.
#pragma once

#include <filesystem>
#include <string_view>

namespace avimor::platform {

// True when a key line ("[Key\\Path] stamp") of the registry file contains `keyPart`, a key path
// with single backslashes ("Microsoft\Microsoft Games\"), without regard to ASCII case. Only the
// key lines are looked at and nothing is kept, so a large system.reg costs one read; a missing or
// unreadable file contains nothing.
bool RegistryFileNamesKey(const std::filesystem::path& file, std::string_view keyPart);

}  // namespace avimor::platform
