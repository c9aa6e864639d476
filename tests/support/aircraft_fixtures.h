// Builders for aircraft folders and mothball archives, and a workspace over a throw-away prefix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"
#include "core/workspace.h"
#include "platform/paths/paths.h"
#include "platform/zip/zip.h"
#include "tests/support/fixtures.h"

namespace avimor::test {

// An aircraft.cfg (CR LF lines) with one [fltsim.k] section per title, whose panel value is the
// title itself, and a title after the [forcefeedback] marker that no reader may see.
std::string AircraftCfg(const std::vector<std::string>& titles);

// Makes `aircraftFolder`/`name` holding a configuration file named `configName` with these titles.
void MakeAircraftFolder(const std::filesystem::path& aircraftFolder, const std::string& name,
                        const std::vector<std::string>& titles,
                        const std::string& configName = "aircraft.cfg");

// One entry of an archive made by python's zipfile. A name ending with "/" is a folder entry.
struct ArchiveEntry {
  std::string name;
  std::string data;
};

enum class ZipStyle {
  Mothball,  // as Mothball writes: made by MS-DOS, DOS attributes, deflated, the archive comment
  Python,    // zipfile's defaults: made by Unix, no attributes
  Stored,    // Mothball's layout but not compressed, so the data can be found in the file
};

void MakeZip(const std::filesystem::path& archive, const std::vector<ArchiveEntry>& entries,
             ZipStyle style = ZipStyle::Mothball);
// The mothball archive of a folder B holding one aircraft.cfg with these titles.
void MakeMothballArchive(const std::filesystem::path& archiveFolder, const std::string& base,
                         const std::vector<std::string>& titles);
// Runs Info-ZIP's zip -r in `workFolder` on its sub-folder `folder`.
void MakeInfoZip(const std::filesystem::path& archive, const std::filesystem::path& workFolder,
                 const std::string& folder);
// Replaces the first occurrence of `find` in the file by `replacement` (the same length).
void PatchFile(const std::filesystem::path& file, std::string_view find, std::string_view replacement);

// The entry names of a folder in the order the file system lists them, which is the order the
// scans meet them in.
std::vector<std::string> ListingOrder(const std::filesystem::path& folder);

// Every entry below a folder, as relative paths; empty when the folder does not exist.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder);

// The main view's members over a fresh Wine prefix: C:\Sim\Aircraft\ is the aircraft folder,
// C:\Archives\ the archive folder and C:\windows\TEMP the temporary folder.
class CatalogueWorkspace {
 public:
  CatalogueWorkspace();
  std::filesystem::path AircraftHost() const { return drive_c() / "Sim" / "Aircraft"; }
  std::filesystem::path ArchiveHost() const { return drive_c() / "Archives"; }
  std::filesystem::path TempHost() const { return drive_c() / "windows" / "temp"; }
  std::filesystem::path drive_c() const { return dir / "prefix" / "drive_c"; }

  TempDir dir;
  platform::DriveMap drives;
  Settings settings;
  LookupFields lookup;
  RecordingMessages messages;
  platform::ZipArchive zip;
  Workspace workspace;
};

}  // namespace avimor::test
