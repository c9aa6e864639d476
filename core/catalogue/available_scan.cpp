#include "core/catalogue/available_scan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/file_lines.h"
#include "core/catalogue/windows_names.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kMultiPrefixStart = "!M";
constexpr std::string_view kMultiPrefixEnd = "->";

// A folder entry of the aircraft folder. A link that leads to a folder counts, as it does for a
// Windows program running under Wine; a name Windows cannot hold does not.
bool IsAircraftFolder(const fs::path& aircraftFolder, const platform::FolderEntry& entry) {
  if (!IsWindowsFileName(entry.name)) {
    return false;
  }
  if (entry.isFolder) {
    return true;
  }
  std::error_code error;
  return entry.isLink && fs::is_directory(aircraftFolder / entry.name, error);
}

// The names of the aircraft folders, in the order the file system lists them; none when the
// aircraft folder cannot be read.
std::vector<std::string> AircraftFolderNames(const Workspace& workspace) {
  const fs::path hostFolder = workspace.drives.ToHost(workspace.settings.m_Cur.m_AircraftFolder);
  std::vector<std::string> names;
  const auto entries = hostFolder.empty() ? std::nullopt : platform::ListFolder(hostFolder);
  if (!entries) {
    return names;
  }
  for (const platform::FolderEntry& entry : *entries) {
    if (IsAircraftFolder(hostFolder, entry)) {
      names.push_back(entry.name);
    }
  }
  return names;
}

// Reads the titles (exactly as many as the file holds) and panel values of a folder's
// "aircraft.cfg", or of its "aircraft.csl" when that cannot be opened; false when neither can.
bool ReadFolderTitles(const Workspace& workspace, const std::string& folderName,
                      std::vector<std::string>& titles, std::vector<std::string>& panelLines) {
  const std::string folder = workspace.settings.m_Cur.m_AircraftFolder + folderName;
  FileLines file;
  if (!file.Open(workspace.drives.ToHost(folder + "\\aircraft.cfg")) &&
      !file.Open(workspace.drives.ToHost(folder + "\\aircraft.csl"))) {
    return false;
  }
  titles.resize(static_cast<std::size_t>(GetAcftNames(file, titles, panelLines)));
  return true;
}

}  // namespace

std::string MultiAircraftEntry(int folderNumber, std::string_view title) {
  return std::string(kMultiPrefixStart) + std::to_string(folderNumber) + std::string(kMultiPrefixEnd) +
         std::string(title);
}

std::string StripMultiPrefix(std::string_view entry, bool showMultiple) {
  if (!showMultiple || !entry.starts_with(kMultiPrefixStart)) {
    return std::string(entry);
  }
  const std::string_view rest = entry.substr(kMultiPrefixStart.size());
  const auto digitsEnd = std::find_if(rest.begin(), rest.end(), [](char c) { return c < '0' || c > '9'; });
  const std::size_t digits = static_cast<std::size_t>(digitsEnd - rest.begin());
  if (digits == 0 || !rest.substr(digits).starts_with(kMultiPrefixEnd)) {
    return std::string(entry);
  }
  return std::string(rest.substr(digits + kMultiPrefixEnd.size()));
}

void ScanAvailableAcft(Workspace& workspace, AircraftList& available) {
  available.Reset();
  Settings& settings = workspace.settings;
  int multiFolders = 0;
  std::vector<std::string> titles;
  std::vector<std::string> panelLines;
  for (const std::string& name : AircraftFolderNames(workspace)) {
    if (name == kCslFolderName) {
      settings.m_CslFound = true;
      if (!settings.m_ShowCsl) {
        continue;
      }
    }
    if (!ReadFolderTitles(workspace, name, titles, panelLines)) {
      continue;
    }
    const bool prefixed = settings.m_ShowMultiple && titles.size() > 1;
    for (const std::string& title : titles) {
      available.Add(prefixed ? MultiAircraftEntry(multiFolders, title) : title);
    }
    multiFolders += prefixed ? 1 : 0;
  }
}

std::optional<std::string> FindAcftFolder(Workspace& workspace, std::string_view title) {
  std::vector<std::string> titles;
  std::vector<std::string> panelLines;
  for (const std::string& name : AircraftFolderNames(workspace)) {
    if (!ReadFolderTitles(workspace, name, titles, panelLines)) {
      continue;
    }
    const auto match = std::find(titles.begin(), titles.end(), title);
    if (match != titles.end()) {
      LookupFields& lookup = workspace.lookup;
      lookup.m_FolderTitleCount = static_cast<int>(titles.size());
      lookup.m_SelTitleIndex = static_cast<int>(match - titles.begin());
      lookup.m_PanelLines = std::move(panelLines);
      return name;
    }
  }
  return std::nullopt;
}

}  // namespace avimor
