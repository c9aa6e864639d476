#include "core/liveries/livery_aircraft.h"

#include "core/catalogue/available_scan.h"
#include "core/catalogue/listed_config.h"
#include "platform/paths/paths.h"

namespace avimor {

std::filesystem::path LiveryAircraft::Cfg() const {
  return Folder() / platform::MatchFolderEntry(Folder(), kListedConfigName);
}

std::optional<LiveryAircraft> FindLiveryAircraft(Workspace& workspace, std::string_view title) {
  std::optional<std::string> folder = FindAcftFolder(workspace, title);
  if (!folder) {
    return std::nullopt;
  }
  return LiveryAircraft{workspace.drives.ToHost(workspace.settings.m_Cur.m_AircraftFolder),
                        std::move(*folder)};
}

}  // namespace avimor
