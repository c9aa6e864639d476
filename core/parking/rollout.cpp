#include "core/parking/rollout.h"

#include <list>
#include <optional>
#include <set>
#include <vector>

#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/gone_titles.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/lists/list_moves.h"
#include "core/parking/archive_contents.h"
#include "core/parking/archive_root.h"
#include "core/parking/folder_claim.h"
#include "core/parking/folder_tree.h"
#include "core/parking/mothball.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/name_checks.h"
#include "core/parking/staging_folder.h"
#include "core/parking/work_owner.h"
#include "core/simulators/aircraft_roots.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// The first part of every entry name: what unpacking puts into the aircraft folder.
std::set<std::string> TopLevelNames(platform::ZipArchive& zip) {
  // A set, because many entries share a first part: Big\aircraft.cfg and Big\panel\panel.cfg both
  // give Big. A name without a backslash is kept whole, since find then returns npos.
  std::set<std::string> names;
  const int count = zip.ZipEntryCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = PlacedName(zip.ZipEntry(i).name);
    if (!name.empty()) {
      names.insert(name.substr(0, name.find('\\')));
    }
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

// Shows and gives the refusal when the aircraft folder already holds one of `names`.
std::optional<Outcome> RefusedAsInstalled(Workspace& workspace, const fs::path& aircraftFolder,
                                          const std::set<std::string>& names) {
  const std::string installed = FirstInstalled(aircraftFolder, names);
  if (installed.empty()) {
    return std::nullopt;
  }
  return ShowRefusal(workspace.messages,
                     "The aircraft folder already holds " + installed + ". Roll Out has changed nothing.");
}

// Every file and folder unpacked into the staging folder, by the names the archive gives them.
FolderRecord RecordStaged(const fs::path& staging, const std::set<std::string>& names) {
  FolderRecord staged;
  for (const std::string& name : names) {
    const std::string placed = platform::MatchFolderEntry(staging, name);
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder takes the file branch and is not
    // walked.
    if (fs::is_directory(fs::symlink_status(staging / placed, error))) {
      FolderRecord record = RecordFolderTree(staging, placed);
      staged.folders.push_back(placed);
      staged.folders.insert(staged.folders.end(), record.folders.begin(), record.folders.end());
      staged.files.insert(staged.files.end(), record.files.begin(), record.files.end());
      staged.fileSizes.merge(record.fileSizes);
    } else {
      staged.files.push_back(placed);
      staged.fileSizes[placed] = fs::file_size(staging / placed, error);
    }
  }
  return staged;
}

// Moves the unpacked items from the staging folder into the aircraft folder. When one cannot be
// moved, those moved before it go back into the staging folder, which its owner then removes: the
// archive, which is kept, still holds everything.
void MoveIntoPlace(const fs::path& staging, const std::set<std::string>& names,
                   const fs::path& aircraftFolder, const std::string& shownFolder) {
  std::vector<std::string> moved;
  for (const std::string& name : names) {
    const std::string unpacked = platform::MatchFolderEntry(staging, name);
    if (!platform::RenamePath(staging / unpacked, aircraftFolder / unpacked)) {
      // With A, B and C to move, a failure at C renames A and B back. C is not in the list,
      // because a name is added only after its rename succeeded.
      for (const std::string& back : moved) {
        platform::RenamePath(aircraftFolder / back, staging / back);
      }
      throw platform::FileError("Unable to move " + unpacked + " into the aircraft folder " + shownFolder +
                                ". Roll Out has changed nothing.");
    }
    moved.push_back(unpacked);
  }
}

}  // namespace

Outcome ExtractAllEntries(Workspace& workspace, const fs::path& archive, StepMeter& meter,
                          std::string& root) {
  platform::ZipArchive& zip = workspace.zip;
  zip.OpenZip(archive, platform::ZipMode::Existing);
  root = RootOfRecord(workspace.settings.m_Cur, RootRecordOf(zip.ZipComment()));
  const fs::path aircraftFolder = workspace.drives.ToHost(root);
  if (const auto problem = ArchiveNameProblem(zip)) {
    zip.Discard();
    return ShowRefusal(workspace.messages, *problem + " Roll Out has changed nothing.");
  }
  const std::set<std::string> names = TopLevelNames(zip);
  // Each name is held until the move into place, so that no other Avimor puts the same folder in
  // other capitals beside it meanwhile.
  std::list<FolderClaim> claims;
  for (const std::string& name : names) {
    const FolderClaim& claim =
        claims.emplace_back(aircraftFolder, name, "rolling out " + archive.filename().string());
    if (!claim.Held()) {
      zip.Discard();
      return ShowRefusal(workspace.messages, claim.Refusal("Roll Out has changed nothing."));
    }
  }
  if (auto refused = RefusedAsInstalled(workspace, aircraftFolder, names)) {
    zip.Discard();
    return *refused;
  }

  ArchiveContents contents;
  std::optional<StagingFolder> staging;
  try {
    staging.emplace(aircraftFolder, archive);
    meter.Begin(ParkingStep::kUnpacking);
    const int count = zip.ZipEntryCount();
    for (int i = 0; i < count; ++i) {
      if (meter.StopRequested()) {
        zip.Discard();
        return Outcome::Refused({});
      }
      if (!zip.ExtractZipEntry(i, staging->Folder())) {
        const std::string entry = zip.ZipEntry(i).name;
        zip.Discard();
        return Outcome::RefusedUnshown("The entry " + entry + " of " + archive.string() +
                                       " cannot be unpacked. Roll Out has changed nothing.");
      }
    }
    contents = ListArchiveContents(zip);
    zip.CloseZip();
  } catch (...) {
    zip.Discard();
    throw;
  }

  meter.Begin(ParkingStep::kCheckingUnpacked);
  const FolderRecord staged = RecordStaged(staging->Folder(), names);
  const std::size_t total = std::max<std::size_t>(staged.files.size(), 1);
  std::string differs = FirstDifference(staging->Folder(), staged, contents, [&](std::size_t checked) {
    meter.Within(static_cast<double>(checked) / static_cast<double>(total));
    return !meter.StopRequested();
  });
  if (meter.StopRequested()) {
    return Outcome::Refused({});
  }
  if (differs.empty()) {
    differs = FirstMissingFile(staged, contents);
  }
  if (!differs.empty()) {
    return ShowRefusal(workspace.messages, "The unpacked copy of " + differs + " is not as the archive " +
                                               archive.string() + " holds it. Roll Out has changed nothing.");
  }

  // Another program may have made one of the folders, in any capitals, while this one unpacked.
  if (auto refused = RefusedAsInstalled(workspace, aircraftFolder, names)) {
    return *refused;
  }
  meter.Begin(ParkingStep::kMovingIntoPlace);
  MoveIntoPlace(staging->Folder(), names, aircraftFolder, root);
  // Until the folder is on the disk a power cut can undo the move, so the archive stays unless it is.
  if (!platform::SyncPath(aircraftFolder)) {
    return ShowFailure(workspace.messages, *names.begin() + " is in the aircraft folder " + root +
                                               ", but the disk did not confirm the move, so its archive " +
                                               archive.filename().string() + " is kept as well.");
  }
  meter.Within(1);
  return Outcome::Done();
}

namespace {

// Roll Out of the mothballed title `title`; the mothballed list is read again after it either way.
Outcome RollOutSelected(Workspace& workspace, AircraftList& available, AircraftList& mothballed,
                        const std::string& title, ParkingProgress* progress) {
  const std::string name = GetZippedAcftNames(workspace, mothballed, kZippedLookupMode, title);
  if (name.empty()) {
    ReadListsAgain(workspace, available, mothballed);
    return ShowRefusal(workspace.messages, GoneTitleText(title) + " Roll Out has changed nothing.");
  }
  const std::string archive = workspace.settings.m_Cur.m_ArchiveFolder + ArchiveFileName(name);
  const fs::path archiveHost = workspace.drives.ToHost(archive);
  const WorkOwner owner(archiveHost, "rolling out " + ArchiveFileName(name));
  if (const std::string refusal = owner.Refusal("Roll Out"); !refusal.empty()) {
    return ShowRefusal(workspace.messages, refusal);
  }
  StepMeter meter(progress, workspace.zip);
  std::string root;
  Outcome outcome = ExtractAllEntries(workspace, archiveHost, meter, root);
  if (!outcome.IsDone()) {
    return outcome;
  }
  std::vector<std::string> titles;
  const std::string cfgPath = root + ListedConfigEntry(name);
  const std::optional<int> count = ReadCfgTitles(workspace, cfgPath, titles);
  MoveTitles(titles, count.value_or(0), mothballed, available);
  if (!count) {
    outcome = Outcome::Failed(CfgOpenErrorText(cfgPath));
  }
  if (!platform::DeleteFile(archiveHost)) {
    outcome = ShowFailure(workspace.messages, "Couldn't delete " + archive);
  }
  return outcome;
}

}  // namespace

Outcome OnButtonRollOut(Workspace& workspace, AircraftList& available, AircraftList& mothballed,
                        ParkingProgress* progress) {
  const int selected = mothballed.Selection();
  Outcome outcome = Outcome::Refused({});
  if (selected >= 0) {
    outcome = RollOutSelected(workspace, available, mothballed, mothballed.Text(selected), progress);
  }
  GetZippedAcftNames(workspace, mothballed, kZippedListMode, {});
  return outcome;
}

}  // namespace avimor
