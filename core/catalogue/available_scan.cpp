#include "core/catalogue/available_scan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/file_lines.h"
#include "core/catalogue/windows_names.h"
#include "core/simulators/aircraft_roots.h"
#include "platform/files/folder_names.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kMultiPrefixStart = "!M";
constexpr std::string_view kMultiPrefixEnd = "->";

// A folder entry of the aircraft folder. A link that leads to a folder counts, as it does for a
// Windows program running under Wine; a name Windows cannot hold does not.
bool IsAircraftFolder(const fs::path& aircraftFolder, const platform::NamedEntry& entry) {
  if (!IsWindowsFileName(entry.name)) {
    return false;
  }
  if (entry.kind == platform::EntryKind::Folder) {
    return true;
  }
  std::error_code error;
  return entry.kind == platform::EntryKind::Link && fs::is_directory(aircraftFolder / entry.name, error);
}

// One aircraft root, in Windows form and on this machine, and the names of its aircraft folders,
// in the order the file system lists them; no names when the root cannot be read.
struct AircraftFolders {
  std::string root;
  fs::path host;
  std::vector<std::string> names;
};

AircraftFolders ListAircraftFolders(const Workspace& workspace, const std::string& root) {
  AircraftFolders folders{root, workspace.drives.ToHost(root), {}};
  const auto entries = folders.host.empty() ? std::nullopt : platform::ListFolderNames(folders.host);
  if (!entries) {
    return folders;
  }
  for (const platform::NamedEntry& entry : *entries) {
    if (IsAircraftFolder(folders.host, entry)) {
      folders.names.push_back(entry.name);
    }
  }
  return folders;
}

// Opens a configuration file of an aircraft folder: by its exact name first, as the listing gave
// the folder's, and only then looked up without regard to case.
bool OpenFolderFile(const Workspace& workspace, const AircraftFolders& folders, const std::string& folderName,
                    std::string_view fileName, FileLines& file) {
  return file.Open(folders.host / folderName / fileName) ||
         file.Open(workspace.drives.ToHost(folders.root + folderName + "\\" + std::string(fileName)));
}

// Reads the titles (exactly as many as the file holds) and panel values of a folder's
// "aircraft.cfg", or of its "aircraft.csl" when that cannot be opened; false when neither can.
bool ReadFolderTitles(const Workspace& workspace, const AircraftFolders& folders,
                      const std::string& folderName, std::vector<std::string>& titles,
                      std::vector<std::string>& panelLines) {
  FileLines file;
  if (!OpenTitleFile([&](std::string_view name) {
        return OpenFolderFile(workspace, folders, folderName, name, file);
      })) {
    return false;
  }
  titles.resize(static_cast<std::size_t>(GetAcftNames(file, titles, panelLines)));
  return true;
}

// Adds the entries of one aircraft root to `entries`, numbering its multi-aircraft folders on
// from `multiFolders`.
void ScanAircraftRoot(Workspace& workspace, const std::string& root, int& multiFolders,
                      std::vector<std::string>& entries) {
  Settings& settings = workspace.settings;
  std::vector<std::string> titles;
  std::vector<std::string> panelLines;
  const AircraftFolders folders = ListAircraftFolders(workspace, root);
  for (const std::string& name : folders.names) {
    if (name == kCslFolderName) {
      settings.m_CslFound = true;
      if (!settings.m_ShowCsl) {
        continue;
      }
    }
    if (!ReadFolderTitles(workspace, folders, name, titles, panelLines)) {
      continue;
    }
    const bool prefixed = settings.m_ShowMultiple && titles.size() > 1;
    for (const std::string& title : titles) {
      entries.push_back(prefixed ? MultiAircraftEntry(multiFolders, title) : title);
    }
    multiFolders += prefixed ? 1 : 0;
  }
}

}  // namespace

std::string MultiAircraftEntry(int folderNumber, std::string_view title) {
  return std::string(kMultiPrefixStart) + std::to_string(folderNumber) + std::string(kMultiPrefixEnd) +
         std::string(title);
}

std::optional<MultiPrefix> SplitMultiPrefix(std::string_view entry, bool showMultiple) {
  if (!showMultiple || !entry.starts_with(kMultiPrefixStart)) {
    return std::nullopt;
  }
  const std::string_view rest = entry.substr(kMultiPrefixStart.size());
  const auto digitsEnd = std::find_if(rest.begin(), rest.end(), [](char c) { return c < '0' || c > '9'; });
  const std::size_t digits = static_cast<std::size_t>(digitsEnd - rest.begin());
  if (digits == 0 || !rest.substr(digits).starts_with(kMultiPrefixEnd)) {
    return std::nullopt;
  }
  return MultiPrefix{rest.substr(0, digits), rest.substr(digits + kMultiPrefixEnd.size())};
}

std::string StripMultiPrefix(std::string_view entry, bool showMultiple) {
  const auto prefix = SplitMultiPrefix(entry, showMultiple);
  return std::string(prefix ? prefix->title : entry);
}

void ScanAvailableAcft(Workspace& workspace, AircraftList& available) {
  available.Reset();
  int multiFolders = 0;
  std::vector<std::string> entries;
  for (const std::string& root : AircraftRoots(workspace.settings.m_Cur)) {
    ScanAircraftRoot(workspace, root, multiFolders, entries);
  }
  available.AddAll(entries);
}

void ForEachAircraftFolderIn(
    const Workspace& workspace, const std::string& root,
    const std::function<bool(const std::string& folder, const std::vector<std::string>& titles,
                             const std::vector<std::string>& panelLines)>& visit) {
  std::vector<std::string> titles;
  std::vector<std::string> panelLines;
  const AircraftFolders folders = ListAircraftFolders(workspace, root);
  for (const std::string& name : folders.names) {
    if (ReadFolderTitles(workspace, folders, name, titles, panelLines) && !visit(name, titles, panelLines)) {
      return;
    }
  }
}

std::optional<std::string> FindAcftFolderIn(Workspace& workspace, const std::string& root,
                                            std::string_view title) {
  std::optional<std::string> found;
  ForEachAircraftFolderIn(workspace, root,
                          [&](const std::string& name, const std::vector<std::string>& titles,
                              const std::vector<std::string>& panelLines) {
                            const auto match = std::find(titles.begin(), titles.end(), title);
                            if (match == titles.end()) {
                              return true;
                            }
                            LookupFields& lookup = workspace.lookup;
                            lookup.m_FolderTitleCount = static_cast<int>(titles.size());
                            lookup.m_SelTitleIndex = static_cast<int>(match - titles.begin());
                            lookup.m_PanelLines = panelLines;
                            lookup.m_AircraftRoot = root;
                            found = name;
                            return false;
                          });
  return found;
}

std::optional<std::string> FindAcftFolder(Workspace& workspace, std::string_view title) {
  for (const std::string& root : AircraftRoots(workspace.settings.m_Cur)) {
    if (auto found = FindAcftFolderIn(workspace, root, title)) {
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace avimor
