// Finding the Wine prefixes that hold one of the simulators: the environment's, ~/.wine and the
// prefixes that game launchers (Lutris, Bottles, PlayOnLinux, Steam's Proton) make.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/prefixes/prefix_places.h"

namespace avimor {

struct FoundPrefix {
  std::filesystem::path folder;
  // Where it comes from and a readable name: "~/.wine", "Bottles: FS", "Steam 12345", a path.
  std::string label;
  bool operator==(const FoundPrefix&) const = default;
};

// What every simulator's installation key holds; a system.reg without it holds no simulator.
inline constexpr std::string_view kSimulatorKeyPart = "Microsoft\\Microsoft Games\\";

// Every folder where a prefix may be, in menu order ($WINEPREFIX, ~/.wine, Lutris, Bottles,
// PlayOnLinux, Steam), each with its label; nothing is checked yet.
std::vector<FoundPrefix> PrefixCandidates(const PrefixPlaces& places);

// True when the prefix's machine registry records at least one installed simulator. A system.reg
// that does not name the simulators' keys is read once and never parsed.
bool HoldsSimulator(const std::filesystem::path& prefix);

// HoldsSimulator's answers, each kept while the prefix's system.reg keeps its size and time, so
// that looking again (the menu opened once more) reads only what Wine has written since.
class SimulatorTestCache {
 public:
  bool HoldsSimulator(const std::filesystem::path& prefix);

 private:
  struct Answer {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool holds = false;
  };
  std::map<std::filesystem::path, Answer> answers_;
};

// The candidates that are Wine prefixes holding a simulator, each once by its canonical folder
// (the first label found wins), in menu order. Folders that cannot be read and broken links are
// passed over. With a cache, prefixes whose system.reg has not changed are not read again.
std::vector<FoundPrefix> FindPrefixes(const PrefixPlaces& places, SimulatorTestCache* cache = nullptr);

// The prefixes to offer: those found, with the one in use first when it is not among them (a
// folder chosen by hand, or one without a simulator), labelled with its path.
std::vector<FoundPrefix> WithPrefixInUse(std::vector<FoundPrefix> found, const std::filesystem::path& inUse,
                                         const std::filesystem::path& home);

// The label of a folder that discovery did not name: its path, "~/" for the home folder.
std::string FolderLabel(const std::filesystem::path& folder, const std::filesystem::path& home);

}  // namespace avimor
