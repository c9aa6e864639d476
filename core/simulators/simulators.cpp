#include "core/simulators/simulators.h"

#include "core/simulators/aircraft_roots.h"

namespace avimor {
namespace {

// Newest first: discovery and the first-start choice both prefer the newer simulators.
constexpr std::array<SimId, kSimCount> kNewestFirst = {SimId::FS2002, SimId::CFS2, SimId::FS2K, SimId::FS98,
                                                       SimId::CFS};

}  // namespace

void DiscoverSimulators(Settings& settings, const SettingsRegistry& machine) {
  for (SimId id : kNewestFirst) {
    const SimInfo& info = GetSimInfo(id);
    std::string folder;
    const bool found = machine.ReadSetting(info.installKey, info.installValue, folder);
    settings.m_Installed[Index(id)] = found;
    if (found) {
      settings.Sim(id).m_ExePath = folder + std::string(info.executableName);
    }
  }
}

void DeriveAircraftFolders(Settings& settings) {
  for (SimPaths& sim : settings.m_Sim) {
    sim.m_AircraftFolder = SimFolder(sim) + "Aircraft\\";
  }
}

void SelectCurrentSim(Settings& settings, SimId id) {
  settings.m_Cur = settings.Sim(id);
  settings.m_CurrentSim = id;
}

SimId FirstStartSim(const Settings& settings) {
  for (SimId id : kNewestFirst) {
    if (settings.Installed(id)) {
      return id;
    }
  }
  return SimId::FS98;
}

}  // namespace avimor
