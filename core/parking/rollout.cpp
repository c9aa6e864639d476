#include "core/parking/rollout.h"

#include <set>
#include <vector>

#include "core/catalogue/mothballed_catalogue.h"
#include "core/lists/list_moves.h"
#include "core/parking/folder_tree.h"
#include "core/parking/mothball.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/name_checks.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// The first part of every entry name: what unpacking puts into the aircraft folder.
std::set<std::string> TopLevelNames(platform::ZipArchive& zip) {
  std::set<std::string> names;
  const int count = zip.ZipEntryCount();
  for (int i = 0; i < count; ++i) {
    std::string name = zip.ZipEntry(i).name;
    const std::size_t start = name.find_first_not_of('\\', name.find(':') == 1 ? 2 : 0);
    if (start == std::string::npos) {
      continue;
    }
    names.insert(name.substr(start, name.find('\\', start) - start));
  }
  return names;
}

// The name of the first top-level item that the aircraft folder already holds, in any capitals.
std::string FirstInstalled(const fs::path& aircraftFolder, const std::set<std::string>& names) {
  for (const std::string& name : names) {
    if (std::string existing = ExistingName(aircraftFolder, name); !existing.empty()) {
      return existing;
    }
  }
  return {};
}

// Moves the unpacked items from the staging folder into the aircraft folder. When one cannot be
// moved, those moved before it go back and the staging folder is removed: the archive, which is
// kept, still holds everything.
void MoveIntoPlace(const fs::path& staging, const std::set<std::string>& names,
                   const fs::path& aircraftFolder, const std::string& shownFolder) {
  std::vector<std::string> moved;
  for (const std::string& name : names) {
    const std::string unpacked = platform::MatchFolderEntry(staging, name);
    if (!platform::RenamePath(staging / unpacked, aircraftFolder / unpacked)) {
      for (const std::string& back : moved) {
        platform::RenamePath(aircraftFolder / back, staging / back);
      }
      RemoveOwnTree(staging);
      throw platform::FileError("Unable to move " + unpacked + " into the aircraft folder " + shownFolder +
                                ". Roll Out has changed nothing.");
    }
    moved.push_back(unpacked);
  }
}

}  // namespace

int ExtractAllEntries(Workspace& workspace, const fs::path& archive) {
  platform::ZipArchive& zip = workspace.zip;
  const fs::path aircraftFolder = workspace.drives.ToHost(workspace.settings.m_Cur.m_AircraftFolder);
  zip.OpenZip(archive, platform::ZipMode::Existing);
  if (const auto problem = ArchiveNameProblem(zip)) {
    zip.Discard();
    workspace.messages.Show(*problem + " Roll Out has changed nothing.");
    return -1;
  }
  const std::set<std::string> names = TopLevelNames(zip);
  if (const std::string installed = FirstInstalled(aircraftFolder, names); !installed.empty()) {
    zip.Discard();
    workspace.messages.Show("The aircraft folder already holds " + installed +
                            ". Roll Out has changed nothing.");
    return -1;
  }

  const fs::path staging = StagingFolder(aircraftFolder, archive.stem().string());
  RemoveOwnTree(staging);
  try {
    if (!platform::MakeFolderPath(staging)) {
      throw platform::FileError("Unable to create the folder " + staging.string() + ".");
    }
    const int count = zip.ZipEntryCount();
    for (int i = 0; i < count; ++i) {
      if (!zip.ExtractZipEntry(i, staging)) {
        zip.Discard();
        RemoveOwnTree(staging);
        return -1;
      }
    }
    zip.CloseZip();
  } catch (...) {
    zip.Discard();
    RemoveOwnTree(staging);
    throw;
  }

  MoveIntoPlace(staging, names, aircraftFolder, workspace.settings.m_Cur.m_AircraftFolder);
  platform::SyncPath(aircraftFolder);
  platform::RemoveFolder(staging);
  return 0;
}

void OnButtonRollOut(Workspace& workspace, AircraftList& available, AircraftList& mothballed) {
  const int selected = mothballed.Selection();
  if (selected >= 0) {
    const std::string title = mothballed.Text(selected);
    const std::string name = GetZippedAcftNames(workspace, mothballed, kZippedLookupMode, title);
    const std::string archive = workspace.settings.m_Cur.m_ArchiveFolder + name + ".zip";
    if (ExtractAllEntries(workspace, workspace.drives.ToHost(archive)) == 0) {
      std::vector<std::string> titles;
      const int count = ReadCfgTitles(
          workspace, workspace.settings.m_Cur.m_AircraftFolder + name + "\\aircraft.cfg", titles);
      MoveTitles(titles, count, mothballed, available);
      if (!platform::DeleteFile(workspace.drives.ToHost(archive))) {
        workspace.messages.Show("Couldn't delete " + archive);
      }
    }
  }
  GetZippedAcftNames(workspace, mothballed, kZippedListMode, {});
}

}  // namespace avimor
