#include "core/simulators/sim_id.h"

#include "core/simulators/per_sim.h"

namespace avimor {
namespace {

constexpr auto kSimTable = PerSim<SimInfo>({
    {SimId::FS98, "FS98", "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1", "Path",
     "\\fltsim98.exe", 32802, "&Flight Simulator 98", 32804, "Aircraft\\"},
    {SimId::CFS, "CFS", "SOFTWARE\\Microsoft\\Microsoft Games\\Combat Flight Simulator\\1.00", "Path",
     "\\combatfs.exe", 32792, "&Combat Flight Simulator", 32788, "Aircraft\\"},
    {SimId::FS2K, "FS2K", "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0", "Path",
     "\\fs2000.exe", 32803, "Flight Simulator &2000", 32800, "Aircraft\\"},
    {SimId::CFS2, "CFS2", "SOFTWARE\\Microsoft\\Microsoft Games\\Combat Flight Simulator\\2.0", "EXE Path",
     "\\combatfs2.exe", 32814, "C&ombat Flight Simulator 2", 32816, "Aircraft\\"},
    {SimId::FS2002, "FS2002", "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path",
     "\\fs2002.exe", 32817, "F&light Simulator 2002", 32815, "Aircraft\\"},
    {SimId::FS2004, "FS2004", "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path",
     "\\fs9.exe", 32835, "Flight Simulator 200&4", 32836, "Aircraft\\"},
    {SimId::FSX, "FSX", "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "SetupPath",
     "\\fsx.exe", 32838, "Flight Simulator &X", 32839, "SimObjects\\Airplanes\\",
     "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", true},
});

// GetSimInfo indexes the table by SimId.
constexpr bool InSimIdOrder() {
  for (int i = 0; i < kSimCount; ++i) {
    if (Index(kSimTable[i].id) != i) {
      return false;
    }
  }
  return true;
}
static_assert(InSimIdOrder(), "the simulator table's rows must be in SimId order");

}  // namespace

const SimInfo& GetSimInfo(SimId id) {
  return kSimTable[Index(id)];
}

std::string_view SimText(SimId id) {
  return GetSimInfo(id).text;
}

std::optional<SimId> SimFromText(std::string_view text) {
  for (const SimInfo& info : kSimTable) {
    if (info.text == text) {
      return info.id;
    }
  }
  return std::nullopt;
}

}  // namespace avimor
