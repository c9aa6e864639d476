// The settings commands: the simulators found and the settings record after start-up.
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"

namespace avimor::cli {
namespace {

std::string Flag(bool value) {
  return value ? "1" : "0";
}

void PrintPaths(const std::string& name, const SimPaths& paths) {
  PrintLine(name + ".m_ExePath=" + paths.m_ExePath);
  PrintLine(name + ".m_AircraftFolder=" + paths.m_AircraftFolder);
  PrintLine(name + ".m_ArchiveFolder=" + paths.m_ArchiveFolder);
  // Only a simulator with several aircraft roots has these lines.
  for (std::size_t k = 0; k < paths.m_MoreAircraftFolders.size(); ++k) {
    PrintLine(name + ".m_MoreAircraftFolders[" + std::to_string(k) + "]=" + paths.m_MoreAircraftFolders[k]);
  }
}

}  // namespace

int SimsCommand(Session& session) {
  const Settings& settings = session.settings();
  for (SimId id : kAllSims) {
    const SimPaths& sim = settings.Sim(id);
    PrintLine(std::string(SimText(id)) + '\t' + Flag(settings.Installed(id)) + '\t' + sim.m_ExePath + '\t' +
              sim.m_AircraftFolder + '\t' + sim.m_ArchiveFolder);
  }
  return 0;
}

int SettingsCommand(Session& session) {
  const Settings& s = session.settings();
  for (SimId id : kAllSims) {
    PrintPaths("m_Sim[" + std::string(SimText(id)) + "]", s.Sim(id));
  }
  PrintPaths("m_Cur", s.m_Cur);
  for (SimId id : kAllSims) {
    PrintLine("m_Installed[" + std::string(SimText(id)) + "]=" + Flag(s.Installed(id)));
  }
  PrintLine("m_CurrentSim=" + std::string(s.m_CurrentSim ? SimText(*s.m_CurrentSim) : ""));
  PrintLine("m_Editor=" + s.m_Editor);
  PrintLine("m_AcftPic=" + s.m_AcftPic);
  PrintLine("m_PanelPic=" + s.m_PanelPic);
  PrintLine("m_PicNamesDefaulted=" + Flag(s.m_PicNamesDefaulted));
  PrintLine("m_ShutdownStatus=" + Flag(s.m_ShutdownStatus));
  PrintLine("m_AppCount=" + std::to_string(s.m_AppCount));
  for (int i = 0; i < s.m_AppCount; ++i) {
    const AppEntry& app = s.m_Apps[i];
    PrintLine("m_Apps[" + std::to_string(i) + "]=" + app.m_Name + '\t' + app.m_Path + '\t' +
              std::to_string(app.m_CommandId));
  }
  PrintLine("m_AddAppSeparator=" + Flag(s.m_AddAppSeparator));
  PrintLine("m_ShowMultiple=" + Flag(s.m_ShowMultiple));
  PrintLine("m_ShowCsl=" + Flag(s.m_ShowCsl));
  PrintLine("m_CslFound=" + Flag(s.m_CslFound));
  PrintLine("m_TempFolder=" + s.m_TempFolder);
  return 0;
}

}  // namespace avimor::cli
