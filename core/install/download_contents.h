// What a download holds for the simulator: its aircraft, its gauges and what is left out, found
// from the download's listing alone (only the aircraft configuration files are read).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/archive/download_source.h"

namespace avimor {

// The largest file Avimor installs: the simulators are 32-bit programs and read no larger files.
inline constexpr std::uint64_t kMaxInstalledFileSize = std::uint64_t{2} << 30;
// The largest aircraft configuration file read for its titles.
inline constexpr std::uint64_t kMaxConfigFileSize = std::uint64_t{4} << 20;

struct FoundAircraft {
  std::string folder;  // the folder name it is installed under
  std::string source;  // its folder in the download ("/" between parts); empty for the root
  std::vector<std::string> titles;
  std::uint64_t bytes = 0;  // what its files declare, the refused ones too
  std::string refusal;      // why it cannot be installed, in a sentence; empty when it can
};

struct FoundGauge {
  std::string name;    // the file name it gets in the Gauges folder
  std::string source;  // as stored in the download
  std::uint64_t bytes = 0;
};

struct LeftOutEntry {
  std::string source;
  std::string why;
};

// Where an entry of the download goes.
struct EntryPlace {
  enum Kind { Aircraft, Gauge } kind = Aircraft;
  std::size_t index = 0;  // into `aircraft` or `gauges`
  std::string relative;   // inside the aircraft folder, "/" between parts; empty for the folder itself
  bool isFolder = false;
  std::uint64_t size = 0;  // declared
};

struct DownloadContents {
  std::filesystem::path download;
  std::vector<FoundAircraft> aircraft;
  std::vector<FoundGauge> gauges;
  std::vector<LeftOutEntry> leftOut;
  std::map<std::string, EntryPlace> places;  // by stored name
};

// Why an entry cannot be written safely, from what its listing says (its name, its kind, its
// encryption, its declared size), as a phrase after the entry's name ("is a link"); empty when it
// can be.
std::string WhyEntryRefused(const platform::DownloadEntry& entry);

// Every folder that holds an "aircraft.cfg" or "aircraft.csl" itself (in any capitals) is an
// aircraft, with what lies beneath it; its titles are read as the available scan reads them. When
// the root holds such a file, the root's other files and folders form one aircraft named after
// the download. "*.gau" files, and "*.dll" files in a "Gauges" folder, outside an aircraft are
// gauges. Everything else is left out, with why. An aircraft holding an entry that cannot be
// written safely (leaving the folder, a link, a name Windows cannot hold or Avimor cannot read, an
// encrypted file, a file too large, two entries that Windows would write into one place) is refused
// as a whole, naming the entry as the download names it; so is one whose configuration file is
// such an entry. Throws platform::DownloadError when the download cannot be read.
DownloadContents FindDownloadContents(const std::filesystem::path& download);

// The same from a listing already read, with the configuration files' texts by stored name.
DownloadContents FindDownloadContents(const std::filesystem::path& download,
                                      const std::vector<platform::DownloadEntry>& entries,
                                      const std::map<std::string, std::string>& configTexts);

}  // namespace avimor
