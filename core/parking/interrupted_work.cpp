#include "core/parking/interrupted_work.h"

#include <map>

#include "core/parking/folder_tree.h"
#include "core/parking/mothball_journal.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// Sizes of the archive's file entries by name, after every entry was read and checked.
std::map<std::string, std::uint64_t> CheckedFileSizes(const fs::path& archive) {
  platform::ZipArchive zip;
  zip.OpenZip(archive, platform::ZipMode::Existing);
  zip.VerifyAllEntries();
  std::map<std::string, std::uint64_t> sizes;
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    const platform::ZipEntryInfo info = zip.ZipEntry(i);
    if (!info.isFolder) {
      sizes[info.name] = info.size;
    }
  }
  zip.Discard();
  return sizes;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// Finishes the deletion a marker stands for when the folder it names lies in `aircraftFolder`;
// a marker of another simulator sharing this archive folder is left for that simulator's turn.
void FinishDeletion(const fs::path& marker, const fs::path& aircraftFolder, MessageSink& messages) {
  platform::TextReader reader;
  std::string folderLine;
  const bool read = reader.Open(marker) && reader.ReadLine(folderLine);
  reader.Close();
  const fs::path archive = ArchiveOfMarker(marker);
  const fs::path folder(folderLine);
  std::error_code error;
  if (read && folder.is_absolute() &&
      (!SameFolder(folder.parent_path(), aircraftFolder) ||
       !EqualsNoCase(folder.filename().string(), archive.stem().string()))) {
    return;
  }
  if (read && folder.is_absolute() && fs::is_directory(fs::symlink_status(folder, error))) {
    const fs::path base = folder.parent_path();
    const std::string name = folder.filename().string();
    std::map<std::string, std::uint64_t> archived;
    try {
      archived = CheckedFileSizes(archive);
    } catch (const std::exception&) {
      archived.clear();
    }
    const FolderRecord record = RecordFolderTree(base, name);
    if (record.link.empty()) {
      for (const std::string& file : record.files) {
        const auto entry = archived.find(file);
        if (entry != archived.end() && entry->second == record.fileSizes.at(file)) {
          platform::DeleteFile(HostPath(base, file));
        }
      }
      RemoveFolderTree(folder);
    }
    if (fs::exists(fs::symlink_status(folder, error))) {
      messages.Show("Avimor was interrupted while it mothballed " + name + ". Its archive " +
                    archive.filename().string() + " was kept; the files of " + folder.string() +
                    " that the archive does not hold were kept too.");
    }
  }
  fs::remove(marker, error);
}

}  // namespace

void RecoverInterruptedWork(const fs::path& aircraftFolder, const fs::path& archiveFolder,
                            MessageSink& messages) {
  std::error_code error;
  if (const auto entries = platform::ListFolder(archiveFolder)) {
    for (const platform::FolderEntry& entry : *entries) {
      if (entry.isFolder || entry.isLink) {
        continue;
      }
      if (IsPartialArchiveName(entry.name) || IsUnfinishedMarkerName(entry.name)) {
        fs::remove(archiveFolder / entry.name, error);
      } else if (IsDeletionMarkerName(entry.name)) {
        FinishDeletion(archiveFolder / entry.name, aircraftFolder, messages);
      }
    }
  }
  if (const auto entries = platform::ListFolder(aircraftFolder)) {
    for (const platform::FolderEntry& entry : *entries) {
      if (entry.isFolder && IsStagingFolderName(entry.name)) {
        RemoveOwnTree(aircraftFolder / entry.name);
      }
    }
  }
}

void RecoverInterruptedWork(const Settings& settings, const platform::DriveMap& drives,
                            MessageSink& messages) {
  for (SimId id : kAllSims) {
    if (settings.Installed(id)) {
      const SimPaths& sim = settings.Sim(id);
      RecoverInterruptedWork(drives.ToHost(sim.m_AircraftFolder), drives.ToHost(sim.m_ArchiveFolder),
                             messages);
    }
  }
}

}  // namespace avimor
