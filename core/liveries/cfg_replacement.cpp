#include "core/liveries/cfg_replacement.h"

#include <fstream>
#include <iterator>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {

std::optional<std::string> ReadAircraftCfg(const fs::path& cfg) {
  std::error_code error;
  if (!fs::is_regular_file(cfg, error) || fs::file_size(cfg, error) > platform::kMaxTextFileBytes) {
    return std::nullopt;
  }
  std::ifstream in(cfg, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    return std::nullopt;
  }
  return text;
}

CfgReplacement::CfgReplacement(const fs::path& cfg, std::string_view oldText, std::string_view newText)
    : cfg_(cfg),
      backup_(cfg.parent_path() / kCfgBackupName),
      previous_(backup_, oldText),
      replacement_(cfg, newText) {
  // Windows refuses to write a read-only file, also for an administrator.
  if (platform::IsReadOnly(cfg_)) {
    problem_ = cfg_.string() + " is read-only.";
  } else if (platform::IsReadOnly(backup_)) {
    problem_ = backup_.string() + " is read-only.";
  } else if (!previous_.Written()) {
    problem_ = "Unable to write " + backup_.string() + ".";
  } else if (!replacement_.Written()) {
    problem_ = "Unable to write " + cfg_.string() + ".";
  }
}

std::string CfgReplacement::Commit() {
  if (!problem_.empty()) {
    return problem_;
  }
  if (!previous_.Commit()) {
    return "Unable to write " + backup_.string() + ".";
  }
  if (!replacement_.Commit()) {
    return "Unable to write " + cfg_.string() + ".";
  }
  return {};
}

}  // namespace avimor
