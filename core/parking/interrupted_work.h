// Finishing or cleaning up after a Mothball or Roll Out that was cut short (a crash, a kill, a
// power cut), at the next start.
#pragma once

#include <filesystem>

#include "core/messages.h"
#include "core/settings/settings.h"
#include "platform/paths/paths.h"

namespace avimor {

// For one simulator's folders, the work on each archive that no live process owns any more:
// provisional archives and the staging folders their records name are removed (the folder or
// archive they were made from is still whole); a folder whose deletion was cut short after its
// archive was complete is deleted when everything left of it is in the archive with the same size
// and CRC-32, and kept with the archive, and reported, when anything differs. Nothing else is
// touched: a folder is Avimor's own only when a record names it, never by its name alone. The
// aircraft folder's owner files that nobody holds go too.
void RecoverInterruptedWork(const std::filesystem::path& aircraftFolder,
                            const std::filesystem::path& archiveFolder, MessageSink& messages);

// The same for every installed simulator.
void RecoverInterruptedWork(const Settings& settings, const platform::DriveMap& drives,
                            MessageSink& messages);

}  // namespace avimor
