#include "core/simulators/simulators.h"

#include "core/simulators/aircraft_roots.h"
#include "core/simulators/fsx_config.h"
#include "core/simulators/per_sim.h"

namespace avimor {
namespace {

// Newest first: discovery and the first-start choice both prefer the newer simulators.
constexpr auto kNewestFirst = PerSim<SimId>(
    {SimId::FSX, SimId::FS2004, SimId::FS2002, SimId::CFS2, SimId::FS2K, SimId::FS98, SimId::CFS});

constexpr bool NamesEverySimulatorOnce() {
  std::array<int, kSimCount> seen{};
  for (const SimId id : kNewestFirst) {
    ++seen[Index(id)];
  }
  for (const int times : seen) {
    if (times != 1) {
      return false;
    }
  }
  return true;
}
static_assert(NamesEverySimulatorOnce(), "the first-start order must name every simulator once");

// The folder the installer recorded, from its own key or else from another edition's.
bool ReadInstallFolder(const SettingsRegistry& machine, const SimInfo& info, std::string& folder) {
  return machine.ReadSetting(info.installKey, info.installValue, folder) ||
         (!info.otherInstallKey.empty() &&
          machine.ReadSetting(info.otherInstallKey, info.installValue, folder));
}

// The aircraft roots a simulator has besides its main one.
struct MoreRoots {
  std::string_view inside;  // a folder of the simulator's own, empty for none
  bool fromFsxConfig;       // and the folders its fsx.cfg names
};

constexpr auto kMoreRoots = PerSim<MoreRoots>({
    {{}, false},  // FS98
    {{}, false},  // CFS
    {{}, false},  // FS2K
    {{}, false},  // CFS2
    {{}, false},  // FS2002
    {{}, false},  // FS2004
    {"SimObjects\\Rotorcraft\\", true},
});

}  // namespace

void DiscoverSimulators(Settings& settings, const SettingsRegistry& machine) {
  for (SimId id : kNewestFirst) {
    const SimInfo& info = GetSimInfo(id);
    std::string folder;
    const bool found = ReadInstallFolder(machine, info, folder);
    settings.m_Installed[Index(id)] = found;
    if (found) {
      settings.Sim(id).m_ExePath = folder + std::string(info.executableName);
    }
  }
}

void DeriveAircraftFolders(Settings& settings) {
  for (const SimId id : kAllSims) {
    SimPaths& sim = settings.Sim(id);
    sim.m_AircraftFolder = SimFolder(sim) + std::string(GetSimInfo(id).aircraftFolder);
  }
}

void FindMoreAircraftFolders(Settings& settings, const platform::DriveMap& drives) {
  for (const SimId id : kAllSims) {
    SimPaths& sim = settings.Sim(id);
    const MoreRoots& more = kMoreRoots[Index(id)];
    sim.m_MoreAircraftFolders.clear();
    if (!settings.Installed(id) || more.inside.empty()) {
      continue;
    }
    const std::vector<std::string> configured =
        more.fromFsxConfig ? ReadSimObjectPaths(FindFsxConfig(drives)) : std::vector<std::string>();
    sim.m_MoreAircraftFolders =
        MoreAircraftFolders(drives, SimFolder(sim), sim.m_AircraftFolder, {more.inside}, configured);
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
