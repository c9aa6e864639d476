#include "core/install/already_there.h"

#include "core/install/install_download.h"
#include "core/parking/folder_tree.h"

namespace avimor {

std::vector<std::string> AlreadyThere(const DownloadContents& contents,
                                      const std::filesystem::path& aircraftFolder,
                                      const std::filesystem::path& archiveFolder) {
  std::vector<std::string> there;
  for (const FoundAircraft& aircraft : contents.aircraft) {
    if (!aircraft.refusal.empty()) {
      continue;
    }
    if (const std::string existing = ExistingName(aircraftFolder, aircraft.folder); !existing.empty()) {
      there.push_back(aircraft.folder + " is installed already: the aircraft folder holds " + existing + ".");
    }
    if (const std::string existing = ExistingName(archiveFolder, aircraft.folder + ".zip");
        !existing.empty()) {
      there.push_back(aircraft.folder + " is mothballed already: the archive folder holds " + existing + ".");
    }
  }
  const std::filesystem::path gauges = GaugesFolderBeside(aircraftFolder);
  for (const FoundGauge& gauge : contents.gauges) {
    if (const std::string existing = ExistingName(gauges, gauge.name); !existing.empty()) {
      there.push_back("The Gauges folder already holds " + existing + "; the one there is kept.");
    }
  }
  return there;
}

}  // namespace avimor
