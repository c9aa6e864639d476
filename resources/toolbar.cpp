#include "resources/toolbar.h"

#include <array>

#include "core/simulators/per_sim.h"
#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

// The simulators' buttons in SimId order, each group followed by a separator; the pictures of
// bitmap 128 are drawn in the same order.
constexpr auto kViewButtons = PerSim<int>(
    {ID_VIEW_FS98, ID_VIEW_CFS, ID_VIEW_FS2K, ID_VIEW_CFS2, ID_VIEW_FS2002, ID_VIEW_FS2004, ID_VIEW_FSX});
constexpr auto kStartButtons = PerSim<int>({ID_START_FS98, ID_START_CFS, ID_START_FS2K, ID_START_CFS2,
                                            ID_START_FS2002, ID_START_FS2004, ID_START_FSX});
constexpr std::array<int, 1> kSeparator = {kToolbarSeparator};

constexpr auto kButtons = Joined(
    Joined(
        Joined(std::to_array<int>({ID_CONTEXT_HELP, ID_TOOLS_PREFERENCES, kToolbarSeparator}), kViewButtons),
        Joined(kSeparator, kStartButtons)),
    std::to_array<int>({kToolbarSeparator, ID_APP_ABOUT}));

}  // namespace

std::span<const int> MainToolbar() {
  return kButtons;
}

}  // namespace avimor::resources
