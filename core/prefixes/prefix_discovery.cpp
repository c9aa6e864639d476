#include "core/prefixes/prefix_discovery.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "core/prefixes/launcher_configs.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_store.h"
#include "core/simulators/simulators.h"
#include "platform/registry/key_scan.h"
#include "platform/registry/registry.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

bool AllDigits(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Steam's app ids in number order, every other name in byte order.
bool MenuOrder(const std::string& a, const std::string& b) {
  if (AllDigits(a) && AllDigits(b) && a.size() != b.size()) {
    return a.size() < b.size();
  }
  return a < b;
}

// The names of the folders in a folder (links to folders included), sorted; nothing when it
// cannot be read.
std::vector<std::string> SubfolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    std::error_code kindError;
    if (entry->is_directory(kindError)) {
      names.push_back(entry->path().filename().string());
    }
  }
  std::sort(names.begin(), names.end(), MenuOrder);
  return names;
}

std::vector<fs::path> FilesEndingWith(const fs::path& folder, std::string_view ending) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    std::error_code kindError;
    if (entry->path().filename().string().ends_with(ending) && entry->is_regular_file(kindError)) {
      files.push_back(entry->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The last name of a path, also of one that ends with a separator.
std::string LastName(const fs::path& folder) {
  const fs::path normal = folder.lexically_normal();
  return (normal.has_filename() ? normal : normal.parent_path()).filename().string();
}

// Each folder of `parent` as a candidate labelled `kind` and its name.
void AddEachSubfolder(std::vector<FoundPrefix>& candidates, const fs::path& parent, std::string_view kind) {
  for (const std::string& name : SubfolderNames(parent)) {
    candidates.push_back({parent / name, std::string(kind) + name});
  }
}

void AddLutris(std::vector<FoundPrefix>& candidates, const fs::path& home) {
  AddEachSubfolder(candidates, home / "Games", "Lutris: ");
  for (const fs::path& config : FilesEndingWith(home / ".config" / "lutris" / "games", ".yml")) {
    for (const fs::path& prefix : LutrisPrefixes(config, home)) {
      candidates.push_back({prefix, "Lutris: " + LastName(prefix)});
    }
  }
}

void AddSteam(std::vector<FoundPrefix>& candidates, const fs::path& home) {
  const fs::path roots[] = {home / ".steam" / "steam", home / ".local" / "share" / "Steam",
                            home / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam",
                            home / ".var" / "app" / "com.valvesoftware.Steam" / "data" / "Steam"};
  std::vector<fs::path> libraries;
  std::set<fs::path> seen;
  const auto addLibrary = [&](const fs::path& library) {
    if (seen.insert(CanonicalFolder(library)).second) {
      libraries.push_back(library);
    }
  };
  for (const fs::path& root : roots) {
    addLibrary(root);
    for (const fs::path& library : SteamLibraryFolders(root / "steamapps" / "libraryfolders.vdf")) {
      addLibrary(library);
    }
  }
  for (const fs::path& library : libraries) {
    const fs::path compatdata = library / "steamapps" / "compatdata";
    for (const std::string& app : SubfolderNames(compatdata)) {
      candidates.push_back({compatdata / app / "pfx", "Steam " + app});
    }
  }
}

}  // namespace

std::string FolderLabel(const fs::path& folder, const fs::path& home) {
  const fs::path normal = folder.lexically_normal();
  if (!home.empty()) {
    const fs::path relative = normal.lexically_relative(home.lexically_normal());
    if (!relative.empty() && *relative.begin() != "..") {
      return relative == "." ? "~" : "~/" + relative.string();
    }
  }
  return normal.string();
}

std::vector<FoundPrefix> WithPrefixInUse(std::vector<FoundPrefix> found, const fs::path& inUse,
                                         const fs::path& home) {
  const fs::path used = CanonicalFolder(inUse);
  const bool listed = std::any_of(found.begin(), found.end(), [&](const FoundPrefix& prefix) {
    return CanonicalFolder(prefix.folder) == used;
  });
  if (!listed && !inUse.empty()) {
    found.insert(found.begin(), {used, FolderLabel(used, home)});
  }
  return found;
}

std::vector<FoundPrefix> PrefixCandidates(const PrefixPlaces& places) {
  std::vector<FoundPrefix> candidates;
  if (!places.winePrefix.empty()) {
    candidates.push_back({places.winePrefix, FolderLabel(places.winePrefix, places.home)});
  }
  if (places.home.empty()) {
    return candidates;
  }
  const fs::path& home = places.home;
  candidates.push_back({home / ".wine", "~/.wine"});
  AddLutris(candidates, home);
  AddEachSubfolder(candidates, home / ".local" / "share" / "bottles" / "bottles", "Bottles: ");
  AddEachSubfolder(candidates,
                   home / ".var" / "app" / "com.usebottles.bottles" / "data" / "bottles" / "bottles",
                   "Bottles: ");
  AddEachSubfolder(candidates, home / ".PlayOnLinux" / "wineprefix", "PlayOnLinux: ");
  AddSteam(candidates, home);
  return candidates;
}

bool HoldsSimulator(const fs::path& prefix) {
  const fs::path systemReg = prefix / "system.reg";
  if (!platform::RegistryFileNamesKey(systemReg, kSimulatorKeyPart)) {
    return false;
  }
  platform::MachineRegistry machine(systemReg, SettingsMachineKeys());
  const SettingsRegistry registry(machine);
  Settings settings;
  DiscoverSimulators(settings, registry);
  return std::any_of(kAllSims.begin(), kAllSims.end(), [&](SimId id) { return settings.Installed(id); });
}

bool SimulatorTestCache::HoldsSimulator(const fs::path& prefix) {
  const fs::path systemReg = prefix / "system.reg";
  std::error_code error;
  const std::uintmax_t size = fs::file_size(systemReg, error);
  const fs::file_time_type modified = error ? fs::file_time_type() : fs::last_write_time(systemReg, error);
  if (error) {
    answers_.erase(prefix);
    return avimor::HoldsSimulator(prefix);
  }
  const auto known = answers_.find(prefix);
  if (known != answers_.end() && known->second.size == size && known->second.modified == modified) {
    return known->second.holds;
  }
  const bool holds = avimor::HoldsSimulator(prefix);
  answers_[prefix] = {size, modified, holds};
  return holds;
}

std::vector<FoundPrefix> FindPrefixes(const PrefixPlaces& places, SimulatorTestCache* cache) {
  std::vector<FoundPrefix> found;
  std::set<fs::path> seen;
  for (FoundPrefix& candidate : PrefixCandidates(places)) {
    if (!IsWinePrefix(candidate.folder)) {
      continue;
    }
    fs::path canonical = CanonicalFolder(candidate.folder);
    if (seen.insert(canonical).second &&
        (cache != nullptr ? cache->HoldsSimulator(canonical) : HoldsSimulator(canonical))) {
      found.push_back({std::move(canonical), std::move(candidate.label)});
    }
  }
  return found;
}

}  // namespace avimor
