// The settings record: the simulators' paths and the user's preferences, held while Avimor runs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/simulators/sim_id.h"

namespace avimor {

// One simulator's three paths. Both folders end with a backslash once they are set.
struct SimPaths {
  std::string m_ExePath;
  std::string m_AircraftFolder;  // the main aircraft root, where Install puts aircraft
  std::string m_ArchiveFolder;
  // The aircraft roots after the main one, for a simulator that keeps aircraft in several folders;
  // each ends with a backslash. Empty for a simulator with one aircraft folder.
  std::vector<std::string> m_MoreAircraftFolders;
};

// One add-on application of the Applications menu.
struct AppEntry {
  std::string m_Name;  // menu text
  std::string m_Path;  // command line
  int m_CommandId = 0;
};

inline constexpr int kMaxApps = 20;
inline constexpr int kFirstAppCommand = 1324;

struct Settings {
  std::array<SimPaths, kSimCount> m_Sim;
  SimPaths m_Cur;  // a copy of the current simulator's entry, not a reference
  std::array<bool, kSimCount> m_Installed{};
  std::optional<SimId> m_CurrentSim;
  std::string m_Editor;
  std::string m_AcftPic;
  std::string m_PanelPic;
  bool m_PicNamesDefaulted = false;
  bool m_ShutdownStatus = false;
  std::array<AppEntry, kMaxApps> m_Apps;
  int m_AppCount = 0;
  bool m_AddAppSeparator = false;
  bool m_ShowMultiple = false;
  bool m_ShowCsl = false;
  bool m_CslFound = false;
  std::string m_TempFolder;

  SimPaths& Sim(SimId id) { return m_Sim[Index(id)]; }
  const SimPaths& Sim(SimId id) const { return m_Sim[Index(id)]; }
  bool Installed(SimId id) const { return m_Installed[Index(id)]; }
};

}  // namespace avimor
