#include "core/settings/settings_registry.h"

#include <cstring>

namespace avimor {

bool SettingsRegistry::ConnectCurrentUser(platform::UserRegistrySnapshot& user) {
  if (!user.IsReadable()) {
    return false;
  }
  root_ = &user;
  return true;
}

bool SettingsRegistry::ReadSetting(std::string_view key, std::string_view name, std::string& text) const {
  const auto value = root_->Query(key, name);
  if (!value) {
    return false;
  }
  const auto stored = value->AsText();
  if (!stored) {
    return false;
  }
  text = *stored;
  return true;
}

bool SettingsRegistry::ReadSettingDword(std::string_view key, std::string_view name,
                                        std::uint32_t& number) const {
  const auto value = root_->Query(key, name);
  if (!value || (value->type != platform::kRegDword && value->type != platform::kRegDwordBigEndian) ||
      value->data.size() < sizeof number) {
    return false;
  }
  std::memcpy(&number, value->data.data(), sizeof number);
  return true;
}

bool SettingsRegistry::WriteSetting(std::string_view key, std::string_view name, std::string_view text) {
  return root_->SetValue(key, name, platform::RegValue::Text(text));
}

bool SettingsRegistry::WriteSettingDword(std::string_view key, std::string_view name, std::uint32_t number) {
  return root_->SetValue(key, name, platform::RegValue::Dword(number));
}

bool SettingsRegistry::DeleteSettingsKey(std::string_view key) {
  return root_->DeleteKeyTree(key);
}

}  // namespace avimor
