// Remove Livery: one [fltsim.N] section of an aircraft parked in an archive of its own with its
// texture folder, the sections after it renumbered.
#pragma once

#include <string_view>

#include "core/liveries/livery_outcome.h"
#include "core/workspace.h"

namespace avimor {

// Parks the livery titled `title`: its section (and its texture folder, unless another section
// reads that folder too) goes into a new archive in the archive folder's Liveries folder (see
// livery_archive.h), after the new aircraft.cfg is written beside the old one; then aircraft.cfg
// is replaced without the section, each section numbered above it numbered one less, and only then
// does the texture folder leave, in one rename into a staging folder that is deleted. Refused, changing
// nothing, for the only section of an aircraft (parking a whole aircraft is Mothball's work), for
// a texture folder that holds a link or a file that could not be deleted, and while another Avimor
// holds the aircraft folder. A crash before aircraft.cfg is replaced leaves the livery in place
// and the archive beside it; one after leaves the texture folder whole, named by no section, or
// the staging folder, which the next start removes. Throws platform::ZipError and platform::FileError;
// nothing in the aircraft folder is changed then.
LiveryOutcome RemoveLivery(Workspace& workspace, std::string_view title);

}  // namespace avimor
