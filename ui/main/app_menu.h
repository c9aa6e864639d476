// The variable part of the Applications menu: after its fixed Start items, a separator when the
// settings ask for one, then one item per add-on application.
#pragma once

#include <functional>

#include "core/settings/settings.h"
#include "core/simulators/sim_id.h"

class QMenu;

namespace avimor::ui {

// The fixed items that the menu resource gives the Applications popup, one Start item per
// simulator, never removed.
inline constexpr int kFixedAppItems = kSimCount;

// Removes every item after the fixed ones, from the last one back; appends a separator when
// m_AddAppSeparator is set (and clears it), then an enabled item with the entry's m_Name for
// each entry in use, in entry order. Choosing an entry's item calls `choose` with the entry's
// m_CommandId.
void RebuildAppMenu(QMenu& popup, Settings& settings, const std::function<void(int)>& choose);

}  // namespace avimor::ui
