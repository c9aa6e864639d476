/*
 * Builds a Wine prefix in a temporary folder with an aircraft folder on its drive C:, and lets
 * tests work there with Windows-style relative paths. Host turns such a path into a host path, and
 * Write, Read and Exists go through it.
 */
#include "tests/support/panel_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/fixtures.h"

namespace avimor::test {
namespace fs = std::filesystem;

namespace {

fs::path Slashed(std::string_view backslashed) {
  std::string slashed(backslashed);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return slashed;
}

}  // namespace

// The initialisers run in the order the fields are declared, and prefix_ needs root_ just as the
// two after it need prefix_, so keep that order in the class.
PanelTree::PanelTree(std::string_view aircraftFolder, std::string_view systemReg)
    : prefix_(test::MakePrefix(root_ / "prefix", systemReg)),
      hostAircraftFolder_(prefix_ / "drive_c" / Slashed(aircraftFolder)),
      drives_(platform::DriveMap::ForPrefix(prefix_)),
      aircraftFolder_("C:\\" + std::string(aircraftFolder) + "\\") {
  fs::create_directories(hostAircraftFolder_);
}

fs::path PanelTree::Host(std::string_view relative) const {
  return hostAircraftFolder_ / Slashed(relative);
}

void PanelTree::Write(std::string_view relative, std::string_view bytes) const {
  WriteFile(Host(relative), bytes);
}

std::string PanelTree::Read(std::string_view relative) const {
  return ReadFile(Host(relative));
}

bool PanelTree::Exists(std::string_view relative) const {
  std::error_code error;
  // symlink_status does not follow a link, so a dangling link still counts as existing.
  return fs::exists(fs::symlink_status(Host(relative), error));
}

std::map<std::string, std::string> PanelTree::Snapshot() const {
  std::map<std::string, std::string> files;
  const fs::path top = Host("");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
    const std::string name = fs::relative(entry.path(), top).string();
    // Links are tested first because is_directory would follow them.
    if (entry.is_symlink()) {
      files[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      files[name + "/"] = "";
    } else {
      files[name] = ReadFile(entry.path());
    }
  }
  return files;
}

}  // namespace avimor::test
