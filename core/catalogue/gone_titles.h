// An entry of the lists whose title is in no configuration file any more: its aircraft.cfg was
// edited, or its folder or archive removed, since the lists were read (and before the window's
// watch followed). A command on it reads the lists again and says so, instead of acting on what is
// gone.
#pragma once

#include <string>
#include <string_view>

#include "core/lists/aircraft_list.h"
#include "core/workspace.h"

namespace avimor {

// "No aircraft.cfg holds the title T any more. The lists have been read again."
std::string GoneTitleText(std::string_view title);

// Fills both lists again, as View, Refresh does.
void ReadListsAgain(Workspace& workspace, AircraftList& available, AircraftList& mothballed);

}  // namespace avimor
