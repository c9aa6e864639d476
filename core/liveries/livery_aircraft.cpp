#include "core/liveries/livery_aircraft.h"

#include "core/catalogue/available_scan.h"
#include "core/catalogue/listed_config.h"
#include "core/liveries/cfg_replacement.h"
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
  // FindAcftFolder leaves the root it found the aircraft in, which may be any of the simulator's.
  const std::string& root = workspace.lookup.m_AircraftRoot;
  return LiveryAircraft{root, workspace.drives.ToHost(root), std::move(*folder)};
}

ClaimedAircraft::ClaimedAircraft(Workspace& workspace, std::string_view title, std::string_view work,
                                 std::string_view nothingDone)
    : aircraft_(FindLiveryAircraft(workspace, title)) {
  const std::string end = " " + std::string(nothingDone);
  if (!aircraft_) {
    refusal_ = std::string(title) + " is in no aircraft folder." + end;
  } else if (!claim_
                  .emplace(aircraft_->aircraftFolder, aircraft_->folder,
                           std::string(work) + aircraft_->folder)
                  .Held()) {
    refusal_ = claim_->Refusal(nothingDone);
  } else if (cfg_ = aircraft_->Cfg(); std::optional<std::string> text = ReadAircraftCfg(cfg_)) {
    text_ = std::move(*text);
  } else {
    refusal_ = "Unable to read " + cfg_.string() + "." + end;
  }
  if (!refusal_.empty()) {
    workspace.messages.Show(refusal_);
  }
}

}  // namespace avimor
