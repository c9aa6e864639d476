// The Archives page's values: each simulator's archive folder, editable only for the installed
// simulators, with a flag for each that only the user's own edits set.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/simulators/sim_id.h"
#include "platform/paths/paths.h"

namespace avimor {

// The folder picker's title for a simulator: "Select FS98 Aircraft Archive Folder" and so on.
std::string ArchiveBrowseTitle(SimId id);

// A folder as the page keeps it: the text with one backslash added when it does not end in one,
// so an empty text becomes "\".
std::string WithTrailingBackslash(std::string_view text);

// A folder the user picked or typed as a host path ("/home/pilot/Archive") in the Windows form
// Avimor stores: C:\... inside the prefix, Z:\... elsewhere, without a trailing backslash except a
// drive's root. Any other text is already a Windows-form folder and is given back unchanged.
std::string FolderFromHost(const platform::DriveMap& drives, std::string_view text);

struct ArchivePrefs {
  std::array<bool, kSimCount> m_Installed{};
  std::array<bool, kSimCount> m_Changed{};
  std::array<std::string, kSimCount> m_ArchiveFolder;

  void SetArchiveFolder(SimId id, std::string folder) { m_ArchiveFolder[Index(id)] = std::move(folder); }
  const std::string& GetArchiveFolder(SimId id) const { return m_ArchiveFolder[Index(id)]; }
  // Leaving the page: a simulator's field text, host paths turned into Windows form, ending with a
  // backslash.
  void ReadField(const platform::DriveMap& drives, SimId id, std::string_view text);
};

}  // namespace avimor
