#include "resources/toolbar.h"

#include <array>

#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

constexpr auto kButtons = std::to_array<int>({
    ID_CONTEXT_HELP,
    ID_TOOLS_PREFERENCES,
    kToolbarSeparator,  //
    ID_VIEW_FS98,
    ID_VIEW_CFS,
    ID_VIEW_FS2K,
    ID_VIEW_CFS2,
    ID_VIEW_FS2002,     //
    kToolbarSeparator,  //
    ID_START_FS98,
    ID_START_CFS,
    ID_START_FS2K,
    ID_START_CFS2,
    ID_START_FS2002,  //
    kToolbarSeparator,
    ID_APP_ABOUT,
});

}  // namespace

std::span<const int> MainToolbar() {
  return kButtons;
}

}  // namespace avimor::resources
