// An aircraft folder in a fresh Wine prefix for the panel tests (C:\Aircraft\ unless told),
// with builders for panel files and a snapshot of every file under it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/paths/paths.h"
#include "tests/support/fixtures.h"

namespace avimor::test {

// Panel files as the simulators' own aircraft bring them.
inline constexpr std::string_view kOwnPanelText =
    "// Demo panel\r\n[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\n"
    "gauge00=Basic!Airspeed, 10, 10\r\ngauge01=Basic!Altimeter, 60, 10\r\n";
inline constexpr std::string_view kAliasToTrainerText = "[fltsim]\r\nalias=Trainer\\panel\r\n";

class PanelTree {
 public:
  // `aircraftFolder` is a folder of drive C: ("Games\FS2002\Aircraft"); `systemReg` the
  // prefix's system.reg (none when empty).
  explicit PanelTree(std::string_view aircraftFolder = "Aircraft", std::string_view systemReg = "");

  const std::filesystem::path& prefix() const { return prefix_; }
  // A folder beside the prefix for a test's own use.
  std::filesystem::path Scratch(std::string_view name) const { return root_ / name; }
  const platform::DriveMap& drives() const { return drives_; }
  // "C:\Aircraft\", the aircraft folder in Windows form.
  const std::string& aircraftFolder() const { return aircraftFolder_; }
  // The Windows form of a path below the aircraft folder, given with backslashes.
  std::string Win(std::string_view relative) const { return aircraftFolder_ + std::string(relative); }
  // The host form of a path below the aircraft folder, given with backslashes.
  std::filesystem::path Host(std::string_view relative) const;

  void Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;

  // Every file (relative host path -> bytes), folder (path with "/" -> empty) and link below the
  // aircraft folder, to show what a step left untouched.
  std::map<std::string, std::string> Snapshot() const;

 private:
  TempDir root_;
  std::filesystem::path prefix_;
  std::filesystem::path hostAircraftFolder_;
  platform::DriveMap drives_;
  std::string aircraftFolder_;
};

}  // namespace avimor::test
