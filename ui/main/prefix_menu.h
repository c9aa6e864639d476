// The variable part of the Wine Prefix submenu: above its fixed items, one checkable item per
// prefix found, the one in use checked, and a separator.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "core/prefixes/prefix_discovery.h"

class QMenu;

namespace avimor::ui {

// Removes the items made here before, then puts one item per prefix (its label, its folder as the
// status prompt) and a separator before the fixed items. Choosing an item calls `choose` with
// the prefix's folder.
void RebuildPrefixMenu(QMenu& popup, const std::vector<FoundPrefix>& prefixes,
                       const std::filesystem::path& inUse,
                       const std::function<void(const std::filesystem::path&)>& choose);

}  // namespace avimor::ui
