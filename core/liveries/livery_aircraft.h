// The aircraft a livery command works on: found from one of its titles, as the available list
// finds an entry's folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/parking/folder_claim.h"
#include "core/workspace.h"

namespace avimor {

struct LiveryAircraft {
  std::string root;                      // the aircraft root it is in, Windows form
  std::filesystem::path aircraftFolder;  // that root, on this machine
  std::string folder;                    // the aircraft's folder name in it
  std::filesystem::path Folder() const { return aircraftFolder / folder; }
  std::filesystem::path Cfg() const;
};

// The aircraft of the current simulator whose aircraft.cfg or aircraft.csl holds `title`; nothing
// when none does.
std::optional<LiveryAircraft> FindLiveryAircraft(Workspace& workspace, std::string_view title);

// The aircraft a livery command changes, its folder owned against other Avimors for as long as
// the object lives (as Mothball and ASSIGN own theirs), and its aircraft.cfg read after that.
class ClaimedAircraft {
 public:
  // `work` ("adding a livery to ") is told to another Avimor, followed by the folder's name;
  // `nothingDone` ends the refusals ("No livery has been added.").
  ClaimedAircraft(Workspace& workspace, std::string_view title, std::string_view work,
                  std::string_view nothingDone);

  // Why the command cannot go on, already shown: no aircraft holds the title, another Avimor holds
  // its folder, its aircraft.cfg cannot be read. Empty when it can.
  const std::string& Refusal() const { return refusal_; }
  const LiveryAircraft& Aircraft() const { return *aircraft_; }
  const std::filesystem::path& Cfg() const { return cfg_; }
  const std::string& Text() const { return text_; }

 private:
  std::optional<LiveryAircraft> aircraft_;
  std::optional<FolderClaim> claim_;
  std::filesystem::path cfg_;
  std::string text_;
  std::string refusal_;
};

}  // namespace avimor
