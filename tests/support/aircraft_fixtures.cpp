/*
 * Builds what tests work on: aircraft folders, zip archives and a workspace with a drive map. The
 * archives are written by outside programs, python3 with a script or zip, and a run that fails
 * becomes a std::runtime_error carrying the program's error output.
 */
#include "tests/support/aircraft_fixtures.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

// argv: archive style [name datafile]... ; names pass through argv unchanged (surrogate escapes).
constexpr const char* kZipScript = R"(
import os, sys, zipfile
archive, style = sys.argv[1], sys.argv[2]
rest = sys.argv[3:]
with zipfile.ZipFile(archive, "w") as z:
    for name, data_file in zip(rest[0::2], rest[1::2]):
        folder = name.endswith("/")
        info = zipfile.ZipInfo(name, date_time=(2001, 5, 12, 10, 30, 0))
        if style == "python":
            info.compress_type = zipfile.ZIP_DEFLATED
        else:
            info.create_system = 0
            info.external_attr = 0x10 if folder else 0x20
            info.compress_type = zipfile.ZIP_DEFLATED if style == "mothball" and not folder else zipfile.ZIP_STORED
        with open(data_file, "rb") as data:
            z.writestr(info, b"" if folder else data.read(), compresslevel=9)
    if style != "python":
        z.comment = b"Avimor mothballed aircraft archive."
)";

// The words have to match those kZipScript compares with. It tests only for python and mothball,
// so stored gets no compression but still the DOS attributes and the comment.
const char* StyleName(ZipStyle style) {
  switch (style) {
    case ZipStyle::Mothball:
      return "mothball";
    case ZipStyle::Python:
      return "python";
    case ZipStyle::Stored:
      return "stored";
  }
  return "mothball";
}

void RunOrFail(const std::vector<std::string>& argv, const fs::path& workFolder = {}) {
  const RunResult result = RunProgram(argv, {}, workFolder);
  if (result.status != 0) {
    throw std::runtime_error(argv[0] + " failed: " + result.err);
  }
}

}  // namespace

// Numbers the sections from 0: titles A and B give [fltsim.0] and [fltsim.1]. The title in
// [forcefeedback] is none of those passed in, so a reader that takes titles from any section gives
// itself away.
std::string AircraftCfg(const std::vector<std::string>& titles) {
  std::string text = "[version]\r\nmajor=1\r\n";
  for (std::size_t k = 0; k < titles.size(); ++k) {
    text += "\r\n[fltsim." + std::to_string(k) + "]\r\ntitle=" + titles[k] + "\r\npanel=" + titles[k] +
            "\r\nmodel=\r\n";
  }
  return text + "\r\n[General]\r\natc_type=TEST\r\n\r\n[forcefeedback]\r\ntitle=Never Seen\r\n";
}

void MakeAircraftFolder(const fs::path& aircraftFolder, const std::string& name,
                        const std::vector<std::string>& titles, const std::string& configName) {
  WriteFile(aircraftFolder / name / configName, AircraftCfg(titles));
}

// Passes each entry as a name and a data file, which the script pairs up by even and odd places,
// so a folder gets a file too, though its data is ignored. The files are named by index, as entry
// names can hold slashes.
void MakeZip(const fs::path& archive, const std::vector<ArchiveEntry>& entries, ZipStyle style) {
  fs::create_directories(archive.parent_path());
  // The data goes through files: a command line cannot carry a large entry.
  const TempDir data;
  std::vector<std::string> argv = {"python3", "-c", kZipScript, archive.string(), StyleName(style)};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const fs::path file = data / std::to_string(i);
    WriteFile(file, entries[i].data);
    argv.push_back(entries[i].name);
    argv.push_back(file.string());
  }
  RunOrFail(argv);
}

void MakeMothballArchive(const fs::path& archiveFolder, const std::string& base,
                         const std::vector<std::string>& titles) {
  MakeZip(archiveFolder / (base + ".zip"), {{base + "/aircraft.cfg", AircraftCfg(titles)},
                                            {base + "/model/", ""},
                                            {base + "/model/" + base + ".mdl", "MDL " + base}});
}

// zip records names as given, so folder is relative to workFolder, and archive should be absolute.
// An archive already there is added to, not replaced.
void MakeInfoZip(const fs::path& archive, const fs::path& workFolder, const std::string& folder) {
  fs::create_directories(archive.parent_path());
  RunOrFail({"zip", "-q", "-r", archive.string(), folder}, workFolder);
}

// Changes the first match only, and keeps the length so that offsets in the file stay right. In a
// zip the local headers come before the directory, so an entry's name is patched in its local
// header.
void PatchFile(const fs::path& file, std::string_view find, std::string_view replacement) {
  std::string bytes = ReadFile(file);
  const std::size_t at = bytes.find(find);
  if (at == std::string::npos || find.size() != replacement.size()) {
    throw std::runtime_error("cannot patch " + file.string());
  }
  bytes.replace(at, find.size(), replacement);
  WriteFile(file, bytes);
}

std::vector<std::string> ListingOrder(const fs::path& folder) {
  const auto entries = platform::ListFolder(folder);
  if (!entries) {
    throw std::runtime_error("cannot list " + folder.string());
  }
  std::vector<std::string> names;
  for (const platform::FolderEntry& entry : *entries) {
    names.push_back(entry.name);
  }
  return names;
}

// Lists folders as well as files, sorted because the walk has no fixed order. A folder that cannot
// be opened gives an empty list, and an error while stepping ends the walk with what was found so
// far.
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
       it.increment(error)) {
    found.push_back(fs::relative(it->path(), folder).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Members are built in the order the class declares them, so dir has to come before drives, whose
// prefix is made below it.
CatalogueWorkspace::CatalogueWorkspace()
    : drives(platform::DriveMap::ForPrefix(MakePrefix(dir / "prefix", ""))),
      workspace{settings, lookup, drives, messages, zip} {
  settings.m_Cur.m_AircraftFolder = "C:\\Sim\\Aircraft\\";
  settings.m_Cur.m_ArchiveFolder = "C:\\Archives\\";
  settings.m_TempFolder = "C:\\windows\\TEMP";
  fs::create_directories(AircraftHost());
  fs::create_directories(ArchiveHost());
}

}  // namespace avimor::test
