#include "core/install/already_there.h"

#include "core/install/install_download.h"
#include "core/parking/folder_tree.h"
#include "core/simulators/aircraft_roots.h"

namespace avimor {

std::vector<std::string> AlreadyThere(const DownloadContents& contents,
                                      const std::vector<std::filesystem::path>& aircraftRoots,
                                      const std::filesystem::path& archiveFolder) {
  std::vector<std::string> there;
  for (const FoundAircraft& aircraft : contents.aircraft) {
    if (!aircraft.refusal.empty()) {
      continue;
    }
    for (std::size_t root = 0; root < aircraftRoots.size(); ++root) {
      if (const std::string existing = ExistingName(aircraftRoots[root], aircraft.folder);
          !existing.empty()) {
        // The main root goes unnamed, as with a simulator of one root.
        const std::string where = root == 0 ? std::string() : aircraftRoots[root].string() + " ";
        there.push_back(aircraft.folder + " is installed already: the aircraft folder " + where + "holds " +
                        existing + ".");
        break;
      }
    }
    if (const std::string existing = ExistingName(archiveFolder, aircraft.folder + ".zip");
        !existing.empty()) {
      there.push_back(aircraft.folder + " is mothballed already: the archive folder holds " + existing + ".");
    }
  }
  if (aircraftRoots.empty()) {
    return there;
  }
  const std::filesystem::path gauges = GaugesFolderBeside(aircraftRoots.front());
  for (const FoundGauge& gauge : contents.gauges) {
    if (const std::string existing = ExistingName(gauges, gauge.name); !existing.empty()) {
      there.push_back("The Gauges folder already holds " + existing + "; the one there is kept.");
    }
  }
  return there;
}

std::vector<std::filesystem::path> HostAircraftRoots(const platform::DriveMap& drives, const SimPaths& sim) {
  std::vector<std::filesystem::path> roots;
  for (const std::string& root : AircraftRoots(sim)) {
    roots.push_back(drives.ToHost(root));
  }
  return roots;
}

}  // namespace avimor
