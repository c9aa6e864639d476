#include "core/catalogue/available_scan.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/file_lines.h"
#include "core/catalogue/parallel_reads.h"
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
bool OpenFolderFile(const Workspace& workspace, const platform::HeldFolder& aircraftFolder,
                    const std::string& root, const std::string& folderName, std::string_view fileName,
                    FileLines& file) {
  return file.Open(aircraftFolder, folderName + '/' + std::string(fileName)) ||
         file.Open(workspace.drives.ToHost(root + folderName + "\\" + std::string(fileName)));
}

// Reads the titles (exactly as many as the file holds) and panel values of a folder's
// "aircraft.cfg", or of its "aircraft.csl" when that cannot be opened; false when neither can.
bool ReadFolderTitles(const Workspace& workspace, const platform::HeldFolder& aircraftFolder,
                      const std::string& root, const std::string& folderName,
                      std::vector<std::string>& titles, std::vector<std::string>& panelLines) {
  FileLines file;
  if (!OpenTitleFile([&](std::string_view name) {
        return OpenFolderFile(workspace, aircraftFolder, root, folderName, name, file);
      })) {
    return false;
  }
  titles.resize(static_cast<std::size_t>(GetAcftNames(file, titles, panelLines)));
  return true;
}

// One aircraft folder of the scan and what was read of it.
struct ScannedFolder {
  std::string name;
  bool hasTitleFile = false;
  std::vector<std::string> titles;
};

// What every read of a scan works on.
struct ScanPlace {
  const Workspace* workspace;
  const platform::HeldFolder* aircraftFolder;
  const std::string* root;
};

// Adds the entries of one aircraft root to `entries`, numbering its multi-aircraft folders on
// from `multiFolders`; a root that cannot be listed adds nothing.
void ScanAircraftRoot(Workspace& workspace, const std::string& root, unsigned threads, int& multiFolders,
                      std::vector<std::string>& entries) {
  Settings& settings = workspace.settings;
  const fs::path host = workspace.drives.ToHost(root);
  const platform::HeldFolder aircraftFolder(host);
  const ScanPlace place{&workspace, &aircraftFolder, &root};
  // A deque, so that a folder being read keeps its place while the listing adds more.
  std::deque<ScannedFolder> scanned;
  bool cslFound = false;
  // The files are read while the folder is still being listed.
  ParallelReads reads(threads > 0 ? threads : ParallelReads::DefaultThreads());
  const bool listed = !host.empty() && platform::VisitFolderNames(host, [&](platform::NamedEntry entry) {
    if (!IsAircraftFolder(host, entry)) {
      return;
    }
    if (entry.name == kCslFolderName) {
      cslFound = true;
      if (!settings.m_ShowCsl) {
        return;
      }
    }
    ScannedFolder* folder = &scanned.emplace_back(ScannedFolder{std::move(entry.name), false, {}});
    reads.Add([&place, folder] {
      std::vector<std::string> panelLines;
      folder->hasTitleFile = ReadFolderTitles(*place.workspace, *place.aircraftFolder, *place.root,
                                              folder->name, folder->titles, panelLines);
    });
  });
  if (!listed) {
    return;  // the reads begun are dropped with `reads`
  }
  reads.Finish();
  settings.m_CslFound = settings.m_CslFound || cslFound;
  for (const ScannedFolder& folder : scanned) {
    if (!folder.hasTitleFile) {
      continue;
    }
    const bool prefixed = settings.m_ShowMultiple && folder.titles.size() > 1;
    for (const std::string& title : folder.titles) {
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

void ScanAvailableAcft(Workspace& workspace, AircraftList& available, unsigned threads) {
  available.Reset();
  int multiFolders = 0;
  std::vector<std::string> entries;
  for (const std::string& root : AircraftRoots(workspace.settings.m_Cur)) {
    ScanAircraftRoot(workspace, root, threads, multiFolders, entries);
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
  const platform::HeldFolder aircraftFolder(folders.host);
  for (const std::string& name : folders.names) {
    if (ReadFolderTitles(workspace, aircraftFolder, root, name, titles, panelLines) &&
        !visit(name, titles, panelLines)) {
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
