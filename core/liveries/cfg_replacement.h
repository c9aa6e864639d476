// Reading an aircraft.cfg whole and replacing it safely: the whole new file is written beside it
// and flushed, the file before the change is kept as aircraft.cfg.bak (one step back, replaced by
// the next change), and only then is the new file renamed into place. A kill at any instant leaves
// the old aircraft.cfg or the new one, whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/pending_file.h"

namespace avimor {

// Named so that nothing takes it for an aircraft's configuration file: the lists, Install and the
// check know only "aircraft.cfg" and "aircraft.csl" themselves.
inline constexpr std::string_view kCfgBackupName = "aircraft.cfg.bak";

// The bytes of the file; nothing when it cannot be read or holds more than a configuration file
// can (platform::kMaxTextFileBytes).
std::optional<std::string> ReadAircraftCfg(const std::filesystem::path& cfg);

// The replacement of `cfg`, which holds `oldText`, by `newText`, in two steps: both files are
// written beside it and flushed first, so that what the caller does between the steps is undone
// by nothing more than a rename; Commit then puts the backup and the new file in place. Files
// written and not put in place are removed.
class CfgReplacement {
 public:
  CfgReplacement(const std::filesystem::path& cfg, std::string_view oldText, std::string_view newText);

  // Why the files cannot be put in place, in a sentence naming the file; empty when they can.
  const std::string& Problem() const { return problem_; }
  // Empty when the new file is in place; else why not, with aircraft.cfg as it was (the backup may
  // have been replaced by the file as it still is).
  std::string Commit();

 private:
  std::filesystem::path cfg_;
  std::filesystem::path backup_;
  platform::PendingFile previous_;
  platform::PendingFile replacement_;
  std::string problem_;
};

}  // namespace avimor
