// The two lists as a scan of the folders would fill them now, for a window that follows changes
// made outside Avimor.
#pragma once

#include "core/lists/aircraft_list.h"
#include "core/lists/sorted_list.h"
#include "core/workspace.h"

namespace avimor {

struct FreshLists {
  SortedList available;
  SortedList mothballed;
};

// What ScanAvailableAcft and GetZippedAcftNames in list mode would put in the lists now, read
// without a message: an archive that cannot be read (one still being copied in, say) is passed
// over in silence, so that a change nobody asked Avimor about never brings up a message box. Sets
// m_CslFound as the scan does; the lookup fields are left as they are.
FreshLists ScanListsQuietly(Workspace& workspace);

// True when `list` holds exactly the entries of `fresh`, in the same order.
bool HoldsSameEntries(const AircraftList& list, const SortedList& fresh);

}  // namespace avimor
