// The archive folder's part of the check.
#include <filesystem>

#include "core/check/aircraft_check.h"
#include "core/check/name_clashes.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/name_checks.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kArchiveExtension = ".zip";

bool IsArchiveName(const platform::FolderEntry& entry) {
  const std::string extension = fs::path(entry.name).extension().string();
  return !entry.isFolder && EqualsNoCase(extension, kArchiveExtension);
}

// Reads the archive through, every entry's CRC checked; nothing when it is whole and holds the
// configuration entry of its aircraft folder.
std::optional<Finding> CheckArchive(const fs::path& archive, const std::string& fileName) {
  if (platform::IsReadOnly(archive)) {
    return Finding{FindingKind::kReadOnlyFile, fileName,
                   "The archive is read-only, so Avimor can neither list nor roll it out: clear its "
                   "read-only attribute."};
  }
  const std::string base = fileName.substr(0, fileName.size() - kArchiveExtension.size());
  platform::ZipArchive zip;
  try {
    zip.OpenZip(archive, platform::ZipMode::Existing);
    const bool hasConfig = zip.FindZipEntry(base + "\\aircraft.cfg") >= 0;
    const std::optional<std::string> clash = ArchiveNameProblem(zip);
    zip.VerifyAllEntries();
    zip.Discard();
    if (clash) {
      return Finding{FindingKind::kCapitalsOnly, fileName,
                     *clash + " Roll Out refuses it: repack it with one of them."};
    }
    if (!hasConfig) {
      return Finding{FindingKind::kArchiveWithoutConfig, fileName,
                     "It holds no " + base +
                         "\\aircraft.cfg, so it is not listed: its folder inside must have the archive's "
                         "name. Rename the archive after the folder it holds."};
    }
  } catch (const platform::ZipError& failure) {
    return Finding{FindingKind::kDamagedArchive, fileName,
                   std::string(failure.what()) +
                       " Do not roll it out; put back a good copy from your backups or the download."};
  }
  return std::nullopt;
}

}  // namespace

std::vector<Finding> CheckArchives(const fs::path& archiveFolder) {
  std::vector<Finding> findings;
  const auto entries = archiveFolder.empty() ? std::nullopt : platform::ListFolder(archiveFolder);
  if (!entries) {
    return findings;
  }
  std::vector<std::string> archives;
  for (const platform::FolderEntry& entry : *entries) {
    if (const std::string archive = WorkArchiveName(entry.name); !archive.empty()) {
      findings.push_back({FindingKind::kUnfinishedWork, archive,
                          entry.name +
                              " is left of a Mothball or Roll Out that was cut short, or another "
                              "Avimor is working on the archive now. When no other Avimor runs, start "
                              "Avimor again: it finishes or cleans up what is its own."});
    } else if (IsArchiveName(entry)) {
      archives.push_back(entry.name);
      if (auto finding = CheckArchive(archiveFolder / entry.name, entry.name)) {
        findings.push_back(std::move(*finding));
      }
    }
  }
  for (const auto& [first, second] : NamesDifferingInCapitals(archives)) {
    findings.push_back({FindingKind::kCapitalsOnly, first + ", " + second,
                        "These archives differ only in capitals and unpack to one folder: rename or remove "
                        "one."});
  }
  return findings;
}

}  // namespace avimor
