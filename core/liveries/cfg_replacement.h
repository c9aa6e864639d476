// Reading an aircraft.cfg whole and replacing it safely: the whole new file is written beside it
// and flushed, the file before the change is kept as aircraft.cfg.bak (one step back, replaced by
// the next change), and only then is the new file renamed into place. A kill at any instant leaves
// the old aircraft.cfg or the new one, whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace avimor {

// Named so that nothing takes it for an aircraft's configuration file: the lists, Install and the
// check know only "aircraft.cfg" and "aircraft.csl" themselves.
inline constexpr std::string_view kCfgBackupName = "aircraft.cfg.bak";

// The bytes of the file; nothing when it cannot be read or holds more than a configuration file
// can (platform::kMaxTextFileBytes).
std::optional<std::string> ReadAircraftCfg(const std::filesystem::path& cfg);

// Replaces `cfg`, which holds `oldText`, by `newText`. Empty when done; else why not, in a
// sentence naming the file, with both files as they were (a backup written may stay).
std::string ReplaceAircraftCfg(const std::filesystem::path& cfg, std::string_view oldText,
                               std::string_view newText);

}  // namespace avimor
