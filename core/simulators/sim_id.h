// The seven simulators Avimor serves and what it knows about each of them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace avimor {

enum class SimId { FS98 = 0, CFS = 1, FS2K = 2, CFS2 = 3, FS2002 = 4, FS2004 = 5, FSX = 6 };

inline constexpr int Index(SimId id) {
  return static_cast<int>(id);
}

// Follows the last SimId, so a new simulator grows every per-simulator table with it.
inline constexpr int kSimCount = Index(SimId::FSX) + 1;

// Every simulator in SimId order.
inline constexpr std::array<SimId, kSimCount> kAllSims = [] {
  std::array<SimId, kSimCount> all{};
  for (int i = 0; i < kSimCount; ++i) {
    all[i] = static_cast<SimId>(i);
  }
  return all;
}();

// One row of the simulator table: where its installer records it and how Avimor names it.
struct SimInfo {
  SimId id;
  std::string_view text;            // stored form and part of value and folder names
  std::string_view installKey;      // under HKEY_LOCAL_MACHINE
  std::string_view installValue;    // holds the installation folder
  std::string_view executableName;  // appended to the installation folder
  int viewCommand;                  // makes the simulator current
  std::string_view viewMenuText;
  int startCommand;                 // starts the simulator
  std::string_view aircraftFolder;  // below the installation folder
  // Another edition's key with the same value, read when installKey holds none: the FSX Steam
  // Edition's installer writes its own.
  std::string_view otherInstallKey = {};
  // Its aircraft carry a thumbnail in their texture folder (texture.X\thumbnail.jpg).
  bool textureThumbnails = false;
};

const SimInfo& GetSimInfo(SimId id);

// The stored text form: "FS98", "CFS", "FS2K", "CFS2", "FS2002", "FS2004", "FSX".
std::string_view SimText(SimId id);
// The whole text, compared with capitals; anything else is no simulator.
std::optional<SimId> SimFromText(std::string_view text);

}  // namespace avimor
