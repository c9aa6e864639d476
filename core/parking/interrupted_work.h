// Finishing or cleaning up after a Mothball or Roll Out that was cut short (a crash, a kill, a
// power cut), at the next start.
#pragma once

#include <filesystem>

#include "core/messages.h"
#include "core/settings/settings.h"
#include "platform/paths/paths.h"

namespace avimor {

// For one simulator's folders: provisional archives and staging folders are removed (the folder
// or archive they were made from is still whole); a folder whose deletion was cut short after
// its archive was complete is deleted as far as the archive holds its files, and what cannot be
// deleted is reported.
void RecoverInterruptedWork(const std::filesystem::path& aircraftFolder,
                            const std::filesystem::path& archiveFolder, MessageSink& messages);

// The same for every installed simulator.
void RecoverInterruptedWork(const Settings& settings, const platform::DriveMap& drives,
                            MessageSink& messages);

}  // namespace avimor
