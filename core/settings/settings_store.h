// Loading the settings at start-up and the writes that keep them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/settings/settings.h"
#include "core/settings/settings_registry.h"
#include "platform/paths/paths.h"
#include "platform/registry/registry.h"

namespace avimor {

inline constexpr std::string_view kAvimorKey = "Software\\Avimor";
inline constexpr std::string_view kPrefsKey = "Software\\Avimor\\Prefs";
inline constexpr std::string_view kMenuKey = "Software\\Avimor\\Menu";
inline constexpr std::string_view kCurrentSimValue = "Current Sim";
inline constexpr std::string_view kEditorValue = "Editor";
inline constexpr std::string_view kAcftPicValue = "AcftPic";
inline constexpr std::string_view kPanelPicValue = "PanelPic";
inline constexpr std::string_view kShutdownValue = "ShutdownStatus";
inline constexpr std::string_view kDefaultEditor = "C:\\Windows\\Notepad.exe";
inline constexpr std::string_view kOpenUserKeyFailed = "Couldn't open registry key HKEY_CURRENT_USER";

// The message for a per-user store read with lines left out (1-based line numbers, the first few
// named).
std::string DamagedSettingsText(const std::filesystem::path& file, const std::vector<std::size_t>& lines);

// "Aircraft Archive FS98" and so on.
std::string ArchiveValueName(SimId id);

// What the load reads from: the two registry hives, the drive map that turns the archive
// folders into host folders, the user's message box, and the folder under which the default
// archive folders go, in Windows form: Avimor's program folder (ProgramFolder), never the folder
// it was started from.
struct SettingsSources {
  platform::RegistryHive& machine;
  platform::UserRegistry& user;
  const platform::DriveMap& drives;
  MessageSink& messages;
  std::string programFolder;
};

// Discovers the simulators, reads every preference with its default, creates the archive folder
// of each installed simulator, and chooses the first-start simulator when none is stored. It
// writes nothing to the store. Always true.
bool LoadSettings(Settings& settings, const SettingsSources& sources);

// The machine-wide keys LoadSettings reads: each simulator's installer keys (both editions of FSX),
// and Avimor's own keys for when the per-user store cannot be read. A platform::MachineRegistry made
// with them holds all the load needs of a system.reg of megabytes.
std::vector<std::string_view> SettingsMachineKeys();

// Stores "Current Sim"; nothing when no simulator is current.
void SaveCurrentSim(const Settings& settings, platform::UserRegistry& user);

// Replaces the stored application list with the record's entries; false when an entry could not
// be written.
bool WriteAppList(SettingsRegistry& user, const Settings& settings);

}  // namespace avimor
