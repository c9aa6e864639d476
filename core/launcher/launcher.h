// The launcher: the simulators, the editor and the add-on applications are all started through
// RunProgram, which never waits for what it starts.
#pragma once

#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/settings/settings.h"
#include "platform/paths/paths.h"

namespace avimor {

// Starts command lines. The window and avimor-cli start real programs; tests record them.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // True when the program was started.
  virtual bool Start(std::string_view commandLine) = 0;
};

// Starts programs on this machine, in the prefix of `drives` (platform::StartProgram).
class SystemProgramStarter : public ProgramStarter {
 public:
  explicit SystemProgramStarter(const platform::DriveMap& drives) : drives_(drives) {}
  bool Start(std::string_view commandLine) override;

 private:
  const platform::DriveMap& drives_;
};

// "Unable to start " followed by the command line.
std::string UnableToStartText(std::string_view commandLine);

// Starts the command line; when that fails, shows "Unable to start " + the line. True when it
// started.
bool RunProgram(std::string_view commandLine, ProgramStarter& starter, MessageSink& messages);

// The editor's command line for a configuration file: the editor's path as it is, a blank, and
// the file's path in double quotes.
std::string EditCommandLine(const Settings& settings, std::string_view cfgPath);

// The add-on entry in use that a menu command id belongs to; when two share it, the later one.
// nullptr when none does.
const AppEntry* FindAppEntry(const Settings& settings, int commandId);

}  // namespace avimor
