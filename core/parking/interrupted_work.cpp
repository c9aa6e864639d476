#include "core/parking/interrupted_work.h"

#include <map>
#include <string>
#include <vector>

#include "core/parking/archive_contents.h"
#include "core/parking/folder_claim.h"
#include "core/parking/folder_tree.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/work_owner.h"
#include "core/simulators/aircraft_roots.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/files/folder_names.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// The first line of a record: the host path it names; empty when it cannot be read.
fs::path RecordedPath(const fs::path& record) {
  platform::TextReader reader;
  std::string line;
  const bool read = reader.Open(record) && reader.ReadLine(line);
  const fs::path path(read ? line : std::string());
  return path.is_absolute() ? path : fs::path();
}

// The folder a marker or staging record names: `folder` when it lies directly in this aircraft
// folder; `elsewhere` when it lies in another one (a simulator sharing the archive folder).
struct RecordedFolder {
  fs::path folder;
  bool elsewhere = false;
};

RecordedFolder ReadRecord(const fs::path& record, const fs::path& aircraftFolder) {
  RecordedFolder recorded;
  std::error_code error;
  if (record.empty() || !fs::is_regular_file(fs::symlink_status(record, error))) {
    return recorded;
  }
  const fs::path path = RecordedPath(record);
  if (path.empty()) {
    return recorded;
  }
  if (SameFolder(path.parent_path(), aircraftFolder)) {
    recorded.folder = path;
  } else {
    recorded.elsewhere = true;
  }
  return recorded;
}

ArchiveContents CheckedContents(const fs::path& archive) {
  platform::ZipArchive zip;
  zip.OpenZip(archive, platform::ZipMode::Existing);
  zip.VerifyAllEntries();
  ArchiveContents contents = ListArchiveContents(zip);
  zip.Discard();
  return contents;
}

// Finishes the deletion a marker stands for, but only when everything left of the folder is in
// the archive with the same content: a file put back or changed since keeps the whole folder.
void FinishDeletion(const fs::path& marker, const fs::path& folder, MessageSink& messages) {
  const fs::path archive = marker.parent_path() / WorkArchiveName(marker.filename().string());
  const fs::path base = folder.parent_path();
  const std::string name = folder.filename().string();
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(folder, error))) {
    std::string differs;
    try {
      const ArchiveContents contents = CheckedContents(archive);
      const FolderRecord record = RecordFolderTree(base, name);
      differs = !record.link.empty()         ? record.link
                : !record.unreadable.empty() ? record.unreadable
                                             : FirstDifference(base, record, contents);
      if (differs.empty()) {
        DelTree(base, name, record.files);
        platform::SyncPath(base);
      }
    } catch (const std::exception& failure) {
      differs = failure.what();
      messages.Show("Avimor was interrupted while it mothballed the aircraft " + name + ", and its archive " +
                    archive.string() + " cannot be read back: " + differs + " Avimor has kept the folder " +
                    folder.string() + " as it is.");
      fs::remove(marker, error);
      return;
    }
    if (!differs.empty()) {
      messages.Show("Avimor was interrupted while it mothballed the aircraft " + name +
                    ". What is left of its folder " + folder.string() + " is not all in the archive " +
                    archive.string() + " (the first file that differs is " + differs +
                    "), so Avimor has kept both the folder and the archive.");
    } else if (fs::exists(fs::symlink_status(folder, error))) {
      messages.Show("Avimor was interrupted while it mothballed the aircraft " + name +
                    " and could not delete all of " + folder.string() + ". Its archive " + archive.string() +
                    " holds every file.");
    }
  }
  fs::remove(marker, error);
}

// The file of `files` that is exactly `wanted` of its archive (not a temporary one); empty when none.
fs::path FileOfKind(const fs::path& archiveFolder, const std::vector<std::string>& files,
                    fs::path (*wanted)(const fs::path& archive)) {
  for (const std::string& file : files) {
    if (wanted(archiveFolder / WorkArchiveName(file)).filename() == file) {
      return archiveFolder / file;
    }
  }
  return {};
}

// Finishes or cleans up the work on one archive (its work files are `files`), when no live process
// owns it. A deletion marker of a folder in another aircraft folder (a simulator sharing this
// archive folder) is left, with the rest of that archive's work, for that simulator's turn.
void RecoverArchiveWork(const fs::path& archiveFolder, const std::vector<std::string>& files,
                        const fs::path& aircraftFolder, MessageSink& messages) {
  const fs::path anyArchive = archiveFolder / WorkArchiveName(files.front());
  const WorkOwner owner(anyArchive, "finishing the work left on " + anyArchive.filename().string());
  if (!owner.Owned()) {
    return;
  }
  const fs::path marker = FileOfKind(archiveFolder, files, DeletionMarker);
  const RecordedFolder deleting = ReadRecord(marker, aircraftFolder);
  const RecordedFolder staging = ReadRecord(FileOfKind(archiveFolder, files, StagingRecord), aircraftFolder);
  if (deleting.elsewhere || staging.elsewhere) {
    return;
  }
  if (!deleting.folder.empty()) {
    FinishDeletion(marker, deleting.folder, messages);
  }
  if (IsStagingFolderName(staging.folder.filename().string())) {
    RemoveOwnTree(staging.folder);
  }
  std::error_code error;
  for (const std::string& file : files) {
    if (archiveFolder / file != owner.File()) {
      fs::remove(archiveFolder / file, error);
    }
  }
}

}  // namespace

void RecoverInterruptedWork(const fs::path& aircraftFolder, const fs::path& archiveFolder,
                            MessageSink& messages) {
  RemoveAbandonedFolderClaims(aircraftFolder);
  // Names and kinds only: a start looks at nothing more of the thousands of archives that are no
  // work of Avimor's.
  const auto entries = platform::ListFolderNames(archiveFolder);
  if (!entries) {
    return;
  }
  // The work files of each archive, by the archive's name in any capitals.
  std::map<std::string, std::vector<std::string>> work;
  for (const platform::NamedEntry& entry : *entries) {
    const std::string archive = WorkArchiveName(entry.name);
    if (archive.empty() || entry.kind == platform::EntryKind::Folder ||
        entry.kind == platform::EntryKind::Link) {
      continue;
    }
    work[ToLowerAscii(archive)].push_back(entry.name);
  }
  for (const auto& [key, files] : work) {
    RecoverArchiveWork(archiveFolder, files, aircraftFolder, messages);
  }
}

void RecoverInterruptedWork(const Settings& settings, const platform::DriveMap& drives,
                            MessageSink& messages) {
  for (SimId id : kAllSims) {
    if (settings.Installed(id)) {
      const SimPaths& sim = settings.Sim(id);
      // Work on an aircraft of another root is "elsewhere" for each root but its own.
      for (const std::string& root : AircraftRoots(sim)) {
        RecoverInterruptedWork(drives.ToHost(root), drives.ToHost(sim.m_ArchiveFolder), messages);
      }
    }
  }
}

}  // namespace avimor
