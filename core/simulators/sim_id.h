// The five simulators Avimor serves and what it knows about each of them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace avimor {

enum class SimId { FS98 = 0, CFS = 1, FS2K = 2, CFS2 = 3, FS2002 = 4 };

inline constexpr int kSimCount = 5;
inline constexpr std::array<SimId, kSimCount> kAllSims = {SimId::FS98, SimId::CFS, SimId::FS2K, SimId::CFS2,
                                                          SimId::FS2002};

// One row of the simulator table: where its installer records it and how Avimor names it.
struct SimInfo {
  SimId id;
  std::string_view text;            // stored form and part of value and folder names
  std::string_view installKey;      // under HKEY_LOCAL_MACHINE
  std::string_view installValue;    // holds the installation folder
  std::string_view executableName;  // appended to the installation folder
  int viewCommand;                  // makes the simulator current
  std::string_view viewMenuText;
  int startCommand;  // starts the simulator
};

const SimInfo& GetSimInfo(SimId id);
inline int Index(SimId id) {
  return static_cast<int>(id);
}

// The stored text form: "FS98", "CFS", "FS2K", "CFS2", "FS2002".
std::string_view SimText(SimId id);
// The whole text, compared with capitals; anything else is no simulator.
std::optional<SimId> SimFromText(std::string_view text);

}  // namespace avimor
