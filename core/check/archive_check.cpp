// The archive folder's part of the check.
#include <filesystem>
#include <map>

#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/archive_titles.h"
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

// What is missing from an archive that lacks its aircraft's configuration entry: the folder it
// holds has no aircraft.cfg, or it holds no folder of its own name at all.
std::string MissingConfigAdvice(platform::ZipArchive& zip, const std::string& base) {
  const std::string folder = base + "\\";
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    if (StartsWithNoCase(zip.ZipEntry(i).name, folder)) {
      const bool library = zip.FindZipEntry(folder + std::string(kLibraryConfigName)) >= 0;
      return "Its folder " + base +
             (library ? " holds aircraft.csl but no aircraft.cfg" : " has no aircraft.cfg") +
             ", so it is not listed and cannot be rolled out: unpack it by hand into the aircraft folder, or "
             "add " +
             folder + "aircraft.cfg to the archive.";
    }
  }
  return "It holds no " + folder +
         "aircraft.cfg, so it is not listed: its folder inside must have the archive's name. Rename the "
         "archive after the folder it holds.";
}

// Reads the archive through, every entry's CRC checked; nothing when it is whole and holds the
// configuration entry of its aircraft folder. The titles it holds go to `titles`.
std::optional<Finding> CheckArchive(const fs::path& archive, const std::string& fileName,
                                    std::vector<std::string>& titles) {
  if (platform::IsReadOnly(archive)) {
    return Finding{FindingKind::kReadOnlyFile, fileName,
                   "The archive is read-only, so Avimor can neither list nor roll it out: clear its "
                   "read-only attribute."};
  }
  const std::string base = ArchiveBaseName(fileName);
  platform::ZipArchive zip;
  try {
    zip.OpenZip(archive, platform::ZipMode::Existing);
    const std::optional<std::vector<std::string>> held = ArchiveTitles(zip, fileName);
    const std::optional<std::string> clash = ArchiveNameProblem(zip);
    const std::string missing = held ? std::string() : MissingConfigAdvice(zip, base);
    zip.VerifyAllEntries();
    zip.Discard();
    titles = held.value_or(std::vector<std::string>());
    if (clash) {
      return Finding{FindingKind::kCapitalsOnly, fileName,
                     *clash + " Roll Out refuses it: repack it with one of them."};
    }
    if (!held) {
      return Finding{FindingKind::kArchiveWithoutConfig, fileName, missing};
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
  std::map<std::string, std::vector<std::string>> titleArchives;
  for (const platform::FolderEntry& entry : *entries) {
    if (const std::string archive = WorkArchiveName(entry.name); !archive.empty()) {
      findings.push_back({FindingKind::kUnfinishedWork, archive,
                          entry.name +
                              " is left of a Mothball or Roll Out that was cut short, or another "
                              "Avimor is working on the archive now. When no other Avimor runs, start "
                              "Avimor again: it finishes or cleans up what is its own."});
    } else if (!entry.isFolder && IsArchiveFileName(entry.name)) {
      archives.push_back(entry.name);
      std::vector<std::string> titles;
      if (auto finding = CheckArchive(archiveFolder / entry.name, entry.name, titles)) {
        findings.push_back(std::move(*finding));
      }
      for (const std::string& title : titles) {
        std::vector<std::string>& holders = titleArchives[title];
        if (holders.empty() || holders.back() != entry.name) {
          holders.push_back(entry.name);
        }
      }
    }
  }
  for (const auto& [first, second] : NamesDifferingInCapitals(archives)) {
    findings.push_back({FindingKind::kCapitalsOnly, first + ", " + second,
                        "These archives differ only in capitals and unpack to one folder: rename or remove "
                        "one."});
  }
  for (const auto& [title, holders] : titleArchives) {
    if (holders.size() > 1) {
      findings.push_back({FindingKind::kSameTitle, title,
                          "The title is in the archives " + JoinedNames(holders) +
                              ": Roll Out, the pictures and the sizes take only the first of them. Roll it "
                              "out and change its title, and the next one can be rolled out."});
    }
  }
  return findings;
}

}  // namespace avimor
