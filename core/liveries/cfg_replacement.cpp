#include "core/liveries/cfg_replacement.h"

#include <fstream>
#include <iterator>

#include "platform/files/files.h"
#include "platform/files/pending_file.h"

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

std::string ReplaceAircraftCfg(const fs::path& cfg, std::string_view oldText, std::string_view newText) {
  // Windows refuses to write a read-only file, also for an administrator.
  if (platform::IsReadOnly(cfg)) {
    return cfg.string() + " is read-only.";
  }
  const fs::path backup = cfg.parent_path() / kCfgBackupName;
  if (platform::IsReadOnly(backup)) {
    return backup.string() + " is read-only.";
  }
  // Both are complete on disk before the rename that puts the new file in place.
  platform::PendingFile previous(backup, oldText);
  platform::PendingFile replacement(cfg, newText);
  if (!previous.Written() || !previous.Commit()) {
    return "Unable to write " + backup.string() + ".";
  }
  if (!replacement.Written() || !replacement.Commit()) {
    return "Unable to write " + cfg.string() + ".";
  }
  return {};
}

}  // namespace avimor
