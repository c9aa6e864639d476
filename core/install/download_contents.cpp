#include "core/install/download_contents.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/memory_lines.h"
#include "core/install/entry_names.h"
#include "core/text_compare.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using platform::DownloadEntry;
using platform::DownloadEntryType;

// A name with more to it than the extension itself.
bool HasExtension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() && EndsWithNoCase(name, extension);
}

std::string Join(const std::vector<std::string>& parts, std::size_t begin, std::size_t end) {
  std::string joined;
  for (std::size_t i = begin; i < end; ++i) {
    joined += (joined.empty() ? "" : "/") + parts[i];
  }
  return joined;
}

// True when `parts` lies in (or is) the folder `folder`, without regard to case.
bool IsUnder(const std::vector<std::string>& parts, const std::vector<std::string>& folder) {
  if (parts.size() < folder.size()) {
    return false;
  }
  for (std::size_t i = 0; i < folder.size(); ++i) {
    if (!EqualsNoCase(parts[i], folder[i])) {
      return false;
    }
  }
  return true;
}

bool IsGauge(const std::vector<std::string>& parts) {
  const std::string& file = parts.back();
  return HasExtension(file, ".gau") ||
         (HasExtension(file, ".dll") && parts.size() >= 2 && EqualsNoCase(parts[parts.size() - 2], "Gauges"));
}

struct Candidate {
  std::vector<std::string> parts;  // empty for the root
  std::string cfg;                 // stored names of its configuration files
  std::string csl;
};

class ContentsFinder {
 public:
  ContentsFinder(const fs::path& download, const std::vector<DownloadEntry>& entries,
                 const std::map<std::string, std::string>& configTexts)
      : entries_(entries), configTexts_(configTexts) {
    contents_.download = download;
  }

  DownloadContents Find() {
    FindCandidates();
    for (const Candidate& candidate : candidates_) {
      AddAircraft(candidate);
    }
    for (const DownloadEntry& entry : entries_) {
      Place(entry);
    }
    return std::move(contents_);
  }

 private:
  void FindCandidates() {
    std::vector<Candidate> all;
    for (const DownloadEntry& entry : entries_) {
      // A configuration file that cannot be installed (encrypted, a link, in a folder whose name
      // Windows cannot hold) still makes its folder an aircraft, which is then refused saying why;
      // only a name leaving its folder belongs to the folder it starts in.
      const std::vector<std::string> parts = NameParts(entry.name);
      if (entry.type == DownloadEntryType::Folder || parts.empty() || !StaysInside(entry.name) ||
          !IsTitleFileName(parts.back())) {
        continue;
      }
      const std::vector<std::string> folder(parts.begin(), parts.end() - 1);
      auto found = std::find_if(all.begin(), all.end(), [&](const Candidate& c) {
        return c.parts.size() == folder.size() && IsUnder(folder, c.parts);
      });
      if (found == all.end()) {
        found = all.insert(all.end(), Candidate{folder, {}, {}});
      }
      (IsListedConfig(parts.back()) ? found->cfg : found->csl) = entry.name;
    }
    // An aircraft folder inside another is part of it; the root never swallows another aircraft.
    for (const Candidate& candidate : all) {
      const bool nested = std::any_of(all.begin(), all.end(), [&](const Candidate& other) {
        return !other.parts.empty() && other.parts.size() < candidate.parts.size() &&
               IsUnder(candidate.parts, other.parts);
      });
      if (!nested) {
        candidates_.push_back(candidate);
      }
    }
    // The root's aircraft comes first, then the others in the order the download lists them.
    std::stable_partition(candidates_.begin(), candidates_.end(),
                          [](const Candidate& c) { return c.parts.empty(); });
  }

  void AddAircraft(const Candidate& candidate) {
    FoundAircraft aircraft;
    aircraft.folder =
        candidate.parts.empty() ? platform::DownloadBaseName(contents_.download) : candidate.parts.back();
    aircraft.source = Join(candidate.parts, 0, candidate.parts.size());
    const auto text = configTexts_.find(candidate.cfg.empty() ? candidate.csl : candidate.cfg);
    if (text != configTexts_.end()) {
      MemoryLines lines(text->second);
      std::vector<std::string> panelLines;
      aircraft.titles.resize(static_cast<std::size_t>(GetAcftNames(lines, aircraft.titles, panelLines)));
    }
    if (!IsWindowsName(aircraft.folder)) {
      aircraft.refusal =
          ShownName(aircraft.folder) + " is a name Windows cannot hold, so it cannot be an aircraft folder.";
    }
    for (const FoundAircraft& earlier : contents_.aircraft) {
      if (aircraft.refusal.empty() && EqualsNoCase(earlier.folder, aircraft.folder)) {
        aircraft.refusal = "The download holds two aircraft folders named " + aircraft.folder +
                           "; only the first can be installed.";
      }
    }
    contents_.aircraft.push_back(std::move(aircraft));
    claims_.emplace_back();
  }

  // Refuses the aircraft when the entry would be written where another of its entries goes: the
  // same name twice, two names that differ only in capitals (one name to Windows), or a file where
  // a folder goes. Folders along an entry's way are claimed as folders.
  void Claim(std::size_t aircraft, const std::vector<std::string>& relative, bool isFolder,
             const std::string& source) {
    std::string key;
    for (std::size_t i = 0; i < relative.size(); ++i) {
      key += (key.empty() ? "" : "/") + ToLowerAscii(relative[i]);
      const bool folder = isFolder || i + 1 < relative.size();
      const auto [earlier, added] = claims_[aircraft].try_emplace(key, folder, source);
      if (added || (folder && earlier->second.first)) {
        continue;
      }
      FoundAircraft& found = contents_.aircraft[aircraft];
      if (found.refusal.empty()) {
        const std::string& other = earlier->second.second;
        const std::string both = ShownName(other) + " and " + ShownName(source);
        found.refusal =
            ShownName(found.folder) + " cannot be installed: " +
            (other == source                   ? "the download holds " + ShownName(source) + " twice."
             : earlier->second.first == folder ? both + " are one name to Windows."
                                               : both + " would need one name for a file and a folder.");
      }
      return;
    }
  }

  // The aircraft an entry belongs to, and the number of its name's parts that are that aircraft's
  // folder; nothing when it belongs to none.
  std::optional<std::pair<std::size_t, std::size_t>> Owner(const std::vector<std::string>& parts,
                                                           bool gauge) const {
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      if (!candidates_[i].parts.empty() && IsUnder(parts, candidates_[i].parts)) {
        return std::make_pair(i, candidates_[i].parts.size());
      }
    }
    if (gauge || candidates_.empty() || !candidates_.front().parts.empty()) {
      return std::nullopt;
    }
    // The root's aircraft takes what lies beside its configuration file, except the folders that
    // lead to the other aircraft.
    for (const Candidate& other : candidates_) {
      if (!other.parts.empty() && EqualsNoCase(other.parts.front(), parts.front())) {
        return std::nullopt;
      }
    }
    return std::make_pair(std::size_t{0}, std::size_t{0});
  }

  void Place(const DownloadEntry& entry) {
    const std::vector<std::string> parts = NameParts(entry.name);
    const std::string why = WhyEntryRefused(entry);
    const bool isFolder = entry.type == DownloadEntryType::Folder;
    // A name that climbs out belongs to the aircraft folder it starts in, which it makes hostile.
    const std::vector<std::string> start(parts.begin(), std::find(parts.begin(), parts.end(), ".."));
    if (start.empty()) {
      contents_.leftOut.push_back({entry.name, why});
      return;
    }
    const bool gauge = why.empty() && entry.type == DownloadEntryType::File && IsGauge(parts);
    if (const auto owner = Owner(start, gauge)) {
      FoundAircraft& aircraft = contents_.aircraft[owner->first];
      // What the download declares for it, also for an aircraft refused.
      aircraft.bytes += entry.size;
      if (!why.empty()) {
        if (aircraft.refusal.empty()) {
          aircraft.refusal =
              ShownName(aircraft.folder) + " cannot be installed: " + ShownName(entry.name) + " " + why + ".";
        }
        return;
      }
      Claim(owner->first,
            std::vector<std::string>(parts.begin() + static_cast<std::ptrdiff_t>(owner->second), parts.end()),
            isFolder, entry.name);
      contents_.places[entry.name] = {EntryPlace::Aircraft, owner->first,
                                      Join(parts, owner->second, parts.size()), isFolder, entry.size};
      return;
    }
    if (gauge) {
      PlaceGauge(entry, parts.back());
    } else if (!why.empty()) {
      contents_.leftOut.push_back({entry.name, why});
    } else if (!isFolder) {
      contents_.leftOut.push_back({entry.name, "is not part of an aircraft or a gauge"});
    }
  }

  void PlaceGauge(const DownloadEntry& entry, const std::string& name) {
    for (const FoundGauge& earlier : contents_.gauges) {
      if (EqualsNoCase(earlier.name, name)) {
        contents_.leftOut.push_back({entry.name, "is a second gauge named " + name});
        return;
      }
    }
    contents_.places[entry.name] = {EntryPlace::Gauge, contents_.gauges.size(), name, false, entry.size};
    contents_.gauges.push_back({name, entry.name, entry.size});
  }

  const std::vector<DownloadEntry>& entries_;
  const std::map<std::string, std::string>& configTexts_;
  std::vector<Candidate> candidates_;
  // For each aircraft, what each entry's place (its name with ASCII letters folded) was claimed
  // by: a folder or a file, and the entry's stored name.
  std::vector<std::map<std::string, std::pair<bool, std::string>>> claims_;
  DownloadContents contents_;
};

}  // namespace

std::string WhyEntryRefused(const DownloadEntry& entry) {
  if (!entry.nameReadable) {
    return "has a name Avimor cannot read";
  }
  if (std::string why = WhyNameRefused(entry.name); !why.empty()) {
    return why;
  }
  switch (entry.type) {
    case DownloadEntryType::Link:
      return "is a link";
    case DownloadEntryType::Other:
      return "is not a file or a folder";
    default:
      break;
  }
  if (entry.encrypted) {
    return "is encrypted";
  }
  if (entry.type == DownloadEntryType::File && entry.size > kMaxInstalledFileSize) {
    return "declares " + std::to_string(entry.size) + " bytes, more than Avimor installs";
  }
  return {};
}

DownloadContents FindDownloadContents(const fs::path& download, const std::vector<DownloadEntry>& entries,
                                      const std::map<std::string, std::string>& configTexts) {
  return ContentsFinder(download, entries, configTexts).Find();
}

DownloadContents FindDownloadContents(const fs::path& download) {
  platform::DownloadListing listing = platform::ListDownloadWithData(
      download,
      [](const DownloadEntry& entry) {
        const std::vector<std::string> parts = NameParts(entry.name);
        return entry.type == DownloadEntryType::File && !parts.empty() && IsTitleFileName(parts.back()) &&
               WhyEntryRefused(entry).empty();
      },
      kMaxConfigFileSize);
  std::map<std::string, std::string> configTexts;
  for (auto& [index, text] : listing.data) {
    configTexts[listing.entries[index].name] = std::move(text);
  }
  return FindDownloadContents(download, listing.entries, configTexts);
}

}  // namespace avimor
