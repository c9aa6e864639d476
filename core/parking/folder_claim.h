// Who is changing an aircraft folder. The simulator sees "Sparrow" and "SPARROW" as one folder, so
// the owner is the process that holds the flock of one hidden owner file in the aircraft folder,
// named after the folder's name in small letters. Mothball, Roll Out, Install, ASSIGN, Restore
// Previous and the livery commands each hold it for their whole change, so that a second one on the
// same folder, in any capitals, refuses instead of changing what the first is changing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/parking/work_owner.h"

namespace avimor {

class FolderClaim {
 public:
  // Takes the owner file of `folder` in `aircraftFolder` (a host path) without waiting. `work`
  // ("mothballing Cub") is what another process is told this one is doing.
  FolderClaim(const std::filesystem::path& aircraftFolder, std::string_view folder, std::string_view work);

  bool Held() const { return owner_.Owned(); }
  // Why the change cannot go on, followed by `outcome` ("ASSIGN has changed nothing."); empty
  // when held.
  std::string Refusal(std::string_view outcome) const;

 private:
  std::filesystem::path aircraftFolder_;
  std::string folder_;
  WorkOwner owner_;
};

// The owner file of `folder`: the same for its name in any capitals, and a name that no aircraft
// folder listing takes for an aircraft and no Avimor list shows.
std::filesystem::path FolderOwnerFile(const std::filesystem::path& aircraftFolder, std::string_view folder);

// Removes the owner files of the aircraft folder that no live process holds any more (a crash
// leaves them; they own nothing).
void RemoveAbandonedFolderClaims(const std::filesystem::path& aircraftFolder);

}  // namespace avimor
