#include "core/parking/mothball.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/available_scan.h"
#include "core/catalogue/entry_root.h"
#include "core/catalogue/file_lines.h"
#include "core/catalogue/gone_titles.h"
#include "core/catalogue/listed_config.h"
#include "core/lists/list_moves.h"
#include "core/parking/archive_root.h"
#include "core/parking/deletable_tree.h"
#include "core/parking/folder_claim.h"
#include "core/parking/folder_tree.h"
#include "core/parking/folder_zip.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/name_checks.h"
#include "core/parking/work_owner.h"
#include "core/simulators/aircraft_roots.h"
#include "platform/files/files.h"
#include "platform/registry/registry_file.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kMothballRoutine = "OnButtonMothball()\n";

// True when the archive holds exactly the recorded files, with their sizes, and folders.
bool MatchesRecord(platform::ZipArchive& zip, const FolderRecord& record) {
  // Lookups go by name, not position, because the archive lists a folder's files before its
  // subfolders while the record follows the order of the walk.
  const std::set<std::string> folders(record.folders.begin(), record.folders.end());
  std::set<std::string> seen;
  const int count = zip.ZipEntryCount();
  for (int i = 0; i < count; ++i) {
    const platform::ZipEntryInfo info = zip.ZipEntry(i);
    const auto file = record.fileSizes.find(info.name);
    const bool expected = info.isFolder ? folders.count(info.name) != 0
                                        : file != record.fileSizes.end() && file->second == info.size;
    // Refusing a repeated name is what lets the final count prove completeness: with 2 files and 1
    // folder recorded, 3 distinct expected names must be all of them, while a duplicate could
    // otherwise hide a gap.
    if (!expected || !seen.insert(info.name).second) {
      return false;
    }
  }
  return seen.size() == record.files.size() + record.folders.size();
}

// True when the recorded folder holds the aircraft.cfg by which its archive would be listed.
bool HoldsListedConfig(const FolderRecord& record, const std::string& folder) {
  return std::any_of(record.files.begin(), record.files.end(), [&](const std::string& name) {
    return IsListedConfig(std::string_view(name).substr(folder.size() + 1));
  });
}

class MothballRun {
 public:
  // `base` holds the folder to pack; the archive goes into `archiveFolder`, its comment keeping
  // `rootRecord`, the aircraft root `base` is.
  MothballRun(Workspace& workspace, std::string folder, fs::path base, fs::path archiveFolder,
              ParkingProgress* progress, std::string rootRecord = {})
      : ws_(workspace),
        rootRecord_(std::move(rootRecord)),
        folder_(std::move(folder)),
        aircraftHost_(std::move(base)),
        archiveFolderHost_(std::move(archiveFolder)),
        archiveName_(ArchiveFileName(folder_)),
        archive_(archiveFolderHost_ / archiveName_),
        owner_(archive_, "mothballing " + folder_),
        meter_(progress, ws_.zip) {}

  // Everything that must hold before anything is written.
  bool Check() {
    if (const std::string refusal = owner_.Refusal("Mothball"); !refusal.empty()) {
      Refuse(refusal);
      return false;
    }
    if (RefusedAsArchived()) {
      return false;
    }
    record_ = RecordFolderTree(aircraftHost_, folder_);
    if (!record_.link.empty()) {
      Refuse(record_.link +
             " is a symbolic link. Avimor does not mothball a folder that is or holds a link, "
             "so that nothing outside it is ever deleted. Mothball has changed nothing.");
      return false;
    }
    if (!record_.unreadable.empty()) {
      Refuse("The folder " + record_.unreadable + " cannot be read. Mothball has changed nothing.");
      return false;
    }
    if (const auto problem = FolderNameProblem(aircraftHost_, folder_)) {
      Refuse(*problem + " Mothball has changed nothing.");
      return false;
    }
    if (!HoldsListedConfig(record_, folder_)) {
      Refuse(UnlistedFolderProblem(folder_) + " Mothball has changed nothing.");
      return false;
    }
    return true;
  }

  // The folder goes once it is archived, so each of its files and folders must be deletable
  // before the archive is written; run after Check.
  bool CheckDeletable() {
    if (const auto problem = DeletionProblem(aircraftHost_, folder_, record_)) {
      Refuse(*problem + " Mothball has changed nothing.");
      return false;
    }
    return true;
  }

  // Writes the archive under a provisional name, reads it back against the record, and only then
  // gives it its final name. False, with the archive gone, when any of that fails or the user
  // stopped it.
  bool WriteArchive(const MothballHooks& hooks) {
    const fs::path partial = PartialArchive(archive_);
    std::error_code error;
    fs::remove(partial, error);
    std::string failed;
    try {
      meter_.Begin(ParkingStep::kPacking);
      ws_.zip.OpenZip(partial, platform::ZipMode::New);
      ws_.zip.DeflateInParallel();
      if (!AddFolderToZip(ws_.zip, aircraftHost_, folder_, failed)) {
        ws_.zip.Discard();
        Refuse("Unable to read " + failed + ". Mothball has changed nothing.");
        return false;
      }
      ws_.zip.SetZipComment(MothballComment(rootRecord_));
      ws_.zip.CloseZip();
      if (hooks.afterArchiveWritten) {
        hooks.afterArchiveWritten(partial);
      }

      meter_.Begin(ParkingStep::kCheckingArchive);
      ws_.zip.OpenZip(partial, platform::ZipMode::Existing);
      ws_.zip.VerifyAllEntries();
      const bool matches = MatchesRecord(ws_.zip, record_);
      ws_.zip.Discard();
      if (meter_.StopRequested()) {
        fs::remove(partial, error);
        return false;
      }
      if (!matches) {
        fs::remove(partial, error);
        Refuse("The archive written for " + folder_ +
               " does not hold the whole folder. Mothball has changed nothing.");
        return false;
      }
    } catch (...) {
      ws_.zip.Discard();
      fs::remove(partial, error);
      if (meter_.StopRequested()) {
        return false;
      }
      throw;
    }
    // Another program may have put an archive of that name, in other capitals, there meanwhile.
    if (RefusedAsArchived()) {
      fs::remove(partial, error);
      return false;
    }
    if (!platform::RenamePath(partial, archive_) || !platform::SyncPath(archiveFolderHost_)) {
      fs::remove(partial, error);
      Refuse("Unable to name the archive " + archiveName_ + ". Mothball has changed nothing.");
      return false;
    }
    return true;
  }

  // Deletes the folder, leaving a marker beside the archive while it does so that a deletion cut
  // short is finished at the next start. Nothing is deleted unless the marker is on disk first;
  // false then, with the folder and the archive both kept.
  bool DeleteFolder(int& result) {
    meter_.Begin(ParkingStep::kDeletingFolder);
    const fs::path marker = DeletionMarker(archive_);
    std::error_code error;
    // The marker's single line is the folder's host path, which RecoverInterruptedWork reads back
    // to learn which folder to finish deleting.
    if (!platform::reg::ReplaceFileContents(marker, HostPath(aircraftHost_, folder_).string() + "\n") ||
        !platform::SyncPath(archiveFolderHost_)) {
      fs::remove(marker, error);
      Refuse("Unable to write " + marker.string() + ", so the folder " + folder_ +
             " was not deleted. Both it and its archive " + archiveName_ + " are kept.");
      return false;
    }
    const std::size_t total = record_.files.size();
    result = DelTree(aircraftHost_, folder_, record_.files, [this, total](std::size_t deleted) {
      // This runs only after a file was deleted, so `total` is at least 1 and the division holds
      // even for folders without files. With 3 of 12 deleted it reports 0.25.
      meter_.Within(static_cast<double>(deleted) / static_cast<double>(total));
    });
    // The deletion is synced before the marker goes; in the other order a power cut could leave
    // part of the folder with nothing to say that its deletion was under way. The marker is
    // removed after a negative result too, which the caller reports.
    platform::SyncPath(aircraftHost_);
    fs::remove(marker, error);
    meter_.Within(1);
    return true;
  }

  // The refusal last shown; empty when the run was stopped or refused nothing.
  const std::string& LastRefusal() const { return refusal_; }

 private:
  // Shows the refusal when the archive folder holds the archive's name in any capitals.
  bool RefusedAsArchived() {
    const std::string existing = ExistingName(archiveFolderHost_, archiveName_);
    if (!existing.empty()) {
      Refuse("The archive folder already holds " + existing + ". Mothball has changed nothing.");
    }
    return !existing.empty();
  }

  // Avimor's own refusals name no routine; only the "Error opening" text of ReadCfgTitles does.
  void Refuse(const std::string& text) {
    refusal_ = text;
    ws_.messages.Show(text);
  }

  Workspace& ws_;
  std::string rootRecord_;
  std::string folder_;
  fs::path aircraftHost_;
  fs::path archiveFolderHost_;
  std::string archiveName_;
  fs::path archive_;
  WorkOwner owner_;
  StepMeter meter_;
  FolderRecord record_;
  std::string refusal_;
};

}  // namespace

std::string CfgOpenErrorText(const std::string& cfgPath) {
  return std::string(kMothballRoutine) + "Error opening " + cfgPath;
}

std::optional<int> ReadCfgTitles(Workspace& workspace, const std::string& cfgPath,
                                 std::vector<std::string>& titles) {
  FileLines lines;
  if (!lines.Open(workspace.drives.ToHost(cfgPath))) {
    workspace.messages.Show(CfgOpenErrorText(cfgPath));
    return std::nullopt;
  }
  return GetAcftNames(lines, titles, workspace.lookup.m_PanelLines);
}

Outcome WriteMothballArchive(Workspace& workspace, const fs::path& base, const std::string& folder,
                             const fs::path& archiveFolder) {
  MothballRun run(workspace, folder, base, archiveFolder, nullptr);
  if (!run.Check() || !run.WriteArchive({})) {
    return Outcome::Refused(run.LastRefusal());
  }
  return Outcome::Done();
}

Outcome OnButtonMothball(Workspace& workspace, AircraftList& available, AircraftList& mothballed,
                         ParkingProgress* progress, const MothballHooks& hooks) {
  const int selected = available.Selection();
  if (selected < 0) {
    return Outcome::Refused({});
  }
  const std::string title = StripMultiPrefix(available.Text(selected), workspace.settings.m_ShowMultiple);
  const auto folder = FindEntryFolder(workspace, available, selected);
  if (!folder) {
    ReadListsAgain(workspace, available, mothballed);
    return ShowRefusal(workspace.messages, GoneTitleText(title) + " Mothball has changed nothing.");
  }

  const std::string root = workspace.lookup.m_AircraftRoot;
  const fs::path aircraftHost = workspace.drives.ToHost(root);
  // Held from before the folder is recorded until it is deleted, so no panel change or other
  // command of another Avimor writes into it meanwhile.
  const FolderClaim claim(aircraftHost, *folder, "mothballing " + *folder);
  if (!claim.Held()) {
    return ShowRefusal(workspace.messages, claim.Refusal("Mothball has changed nothing."));
  }
  MothballRun run(workspace, *folder, aircraftHost,
                  workspace.drives.ToHost(workspace.settings.m_Cur.m_ArchiveFolder), progress,
                  RootRecord(workspace.settings.m_Cur, root));
  if (!run.Check() || !run.CheckDeletable()) {
    return Outcome::Refused(run.LastRefusal());
  }
  std::vector<std::string> titles;
  const std::string cfgPath = root + ListedConfigEntry(*folder);
  const std::optional<int> count = ReadCfgTitles(workspace, cfgPath, titles);
  if (!run.WriteArchive(hooks)) {
    return Outcome::Refused(run.LastRefusal());
  }
  int result = 0;
  if (!run.DeleteFolder(result)) {
    // The archive is complete and the folder still there: both are kept.
    return Outcome::Failed(run.LastRefusal());
  }
  Outcome outcome = Outcome::Done();
  if (result < 0) {
    outcome = ShowFailure(workspace.messages, "DelTree error " + std::to_string(result));
  } else if (!count) {
    // The aircraft is mothballed, but its titles could not be read to move them between the lists.
    outcome = Outcome::Failed(CfgOpenErrorText(cfgPath));
  }
  MoveTitles(titles, count.value_or(0), available, mothballed);
  return outcome;
}

}  // namespace avimor
