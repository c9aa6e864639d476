#include "core/launcher/launcher.h"

#include "platform/process/process.h"

namespace avimor {

bool SystemProgramStarter::Start(std::string_view commandLine) {
  return platform::StartProgram(commandLine, drives_);
}

std::string UnableToStartText(std::string_view commandLine) {
  return "Unable to start " + std::string(commandLine);
}

bool RunProgram(std::string_view commandLine, ProgramStarter& starter, MessageSink& messages) {
  if (starter.Start(commandLine)) {
    return true;
  }
  messages.Show(UnableToStartText(commandLine));
  return false;
}

std::string EditCommandLine(const Settings& settings, std::string_view cfgPath) {
  return settings.m_Editor + " \"" + std::string(cfgPath) + "\"";
}

const AppEntry* FindAppEntry(const Settings& settings, int commandId) {
  for (int i = settings.m_AppCount - 1; i >= 0; --i) {
    if (settings.m_Apps[i].m_CommandId == commandId) {
      return &settings.m_Apps[i];
    }
  }
  return nullptr;
}

}  // namespace avimor
