// Which settings file belongs to a Wine prefix: the environment's prefix keeps the default
// user.reg, every other prefix a file of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace avimor {

// FNV-1a, 32 bits: the same text gives the same number on every machine and in every build.
std::uint32_t Fnv1a32(std::string_view bytes);

// A stable, unique folder name for a prefix: a readable part taken from its last names (only
// letters, digits, '.', '_' and '-', without leading dots, at most 40 bytes; a Proton "pfx"
// keeps its app id), '-', and eight hexadecimal digits of the FNV-1a hash of its canonical path.
std::string PrefixSettingsName(const std::filesystem::path& prefix);

// The settings file of `prefix`: `defaultFile` when it is the environment's prefix (compared by
// canonical path), else prefixes/<name>/user.reg beside `defaultFile`
// ($XDG_CONFIG_HOME/avimor/prefixes/<name>/user.reg).
std::filesystem::path PrefixSettingsFile(const std::filesystem::path& prefix,
                                         const std::filesystem::path& environmentPrefix,
                                         const std::filesystem::path& defaultFile);

}  // namespace avimor
