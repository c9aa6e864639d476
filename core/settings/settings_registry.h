// Reads and writes single settings through one registry root, opening nothing between calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry/registry.h"

namespace avimor {

class SettingsRegistry {
 public:
  explicit SettingsRegistry(platform::RegistryHive& root) : root_(&root) {}

  // Makes one reading of Avimor's own per-user store the root. When nothing of that store can be
  // read the object keeps its previous root and the result is false.
  bool ConnectCurrentUser(platform::UserRegistrySnapshot& user);

  // A string value (REG_SZ, REG_EXPAND_SZ unexpanded, REG_LINK) up to its first NUL. False, with
  // `text` unchanged, when the value is missing or of another type.
  bool ReadSetting(std::string_view key, std::string_view name, std::string& text) const;
  // A REG_DWORD or REG_DWORD_BIG_ENDIAN value, its four bytes in machine order.
  bool ReadSettingDword(std::string_view key, std::string_view name, std::uint32_t& number) const;
  bool WriteSetting(std::string_view key, std::string_view name, std::string_view text);
  bool WriteSettingDword(std::string_view key, std::string_view name, std::uint32_t number);
  // Deletes the key with everything under it; false when it cannot be opened or removed.
  bool DeleteSettingsKey(std::string_view key);

 private:
  platform::RegistryHive* root_;
};

}  // namespace avimor
