#include "core/preferences/archive_prefs.h"

namespace avimor {

std::string ArchiveBrowseTitle(SimId id) {
  return "Select " + std::string(SimText(id)) + " Aircraft Archive Folder";
}

std::string WithTrailingBackslash(std::string_view text) {
  std::string folder(text);
  if (folder.empty() || folder.back() != '\\') {
    folder += '\\';
  }
  return folder;
}

std::string FolderFromHost(const platform::DriveMap& drives, std::string_view text) {
  // On this desktop a folder typed from "/" is a host folder; the Windows-form folders users keep
  // start with a drive letter or a backslash.
  if (!text.starts_with('/')) {
    return std::string(text);
  }
  return drives.ToWindows(std::string(text));
}

void ArchivePrefs::ReadField(const platform::DriveMap& drives, SimId id, std::string_view text) {
  m_ArchiveFolder[Index(id)] = WithTrailingBackslash(FolderFromHost(drives, text));
}

}  // namespace avimor
