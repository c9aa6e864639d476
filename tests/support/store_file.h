// What a per-user store file holds, read from the file itself rather than through the store.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace avimor::test {

// The values of one key, name -> value written as "sz:<text>" for a REG_SZ, "dword:<number>" for a
// REG_DWORD and "type<N>:<byte count>" for anything else. Empty when the key has no section.
using StoredValues = std::map<std::string, std::string>;

// The key's values; the key path is matched without regard to case ("Software\Avimor\Prefs").
StoredValues ReadStoredKey(const std::filesystem::path& file, std::string_view keyPath);
// True when the file has a section for that key.
bool StoreHasKey(const std::filesystem::path& file, std::string_view keyPath);

}  // namespace avimor::test
