// What the core's operations work on: the main view's members, handed over explicitly so that
// every operation runs the same in the window, in avimor-cli and in tests.
#pragma once

#include <string>
#include <vector>

#include "core/messages.h"
#include "core/settings/settings.h"
#include "platform/paths/paths.h"

namespace avimor::platform {
class ZipArchive;
}

namespace avimor {

// Set by the folder and archive lookups, read by the selection, Mothball and the Panels dialog.
struct LookupFields {
  int m_FolderTitleCount = 0;
  int m_SelTitleIndex = 0;
  // The panel values of the configuration file read last; entry k pairs with title k.
  std::vector<std::string> m_PanelLines;
  // The aircraft root (Windows form, ending with a backslash) of the folder found last.
  std::string m_AircraftRoot;
};

struct Workspace {
  Settings& settings;
  LookupFields& lookup;
  const platform::DriveMap& drives;
  MessageSink& messages;
  platform::ZipArchive& zip;  // the one archive object; open only inside an operation
};

}  // namespace avimor
