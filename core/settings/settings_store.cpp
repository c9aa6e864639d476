#include "core/settings/settings_store.h"

#include "core/simulators/host_folders.h"
#include "core/simulators/simulators.h"

namespace avimor {
namespace {

std::string Numbered(std::string_view name, int index) {
  return std::string(name) + std::to_string(index);
}

void ReadPictureName(const SettingsRegistry& registry, std::string_view value, std::string_view fallback,
                     std::string& name, bool& defaulted) {
  if (!registry.ReadSetting(kPrefsKey, value, name) || name.empty()) {
    name = fallback;
    defaulted = true;
  }
}

void ReadAppList(const SettingsRegistry& registry, Settings& settings) {
  int count = 0;
  while (count < kMaxApps) {
    AppEntry& entry = settings.m_Apps[count];
    if (!registry.ReadSetting(kMenuKey, Numbered("Item", count), entry.m_Name)) {
      break;
    }
    registry.ReadSetting(kMenuKey, Numbered("Path", count), entry.m_Path);
    entry.m_CommandId = kFirstAppCommand + count;
    ++count;
  }
  settings.m_AppCount = count;
  if (count > 0) {
    settings.m_AddAppSeparator = true;
  }
}

void ReadArchiveFolders(const SettingsRegistry& registry, const SettingsSources& sources,
                        Settings& settings) {
  for (SimId id : kAllSims) {
    if (!settings.Installed(id)) {
      continue;
    }
    std::string& folder = settings.Sim(id).m_ArchiveFolder;
    if (!registry.ReadSetting(kPrefsKey, ArchiveValueName(id), folder)) {
      folder = sources.programFolder + "\\Aircraft" + std::string(SimText(id)) + "\\";
    }
    MakeSureFolderPathExists(sources.drives, folder);
  }
}

}  // namespace

std::string DamagedSettingsText(const std::filesystem::path& file, const std::vector<std::size_t>& lines) {
  constexpr std::size_t kLinesNamed = 5;
  std::string numbers;
  for (std::size_t i = 0; i < lines.size() && i < kLinesNamed; ++i) {
    numbers += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  }
  if (lines.size() > kLinesNamed) {
    numbers += " and " + std::to_string(lines.size() - kLinesNamed) + " more";
  }
  return "The settings file " + file.string() + " is damaged: " + (lines.size() == 1 ? "line " : "lines ") +
         numbers + " could not be read. Avimor uses every setting it could read; the damaged file is " +
         "kept beside the settings file when a setting is next saved.";
}

std::string ArchiveValueName(SimId id) {
  return "Aircraft Archive " + std::string(SimText(id));
}

bool LoadSettings(Settings& settings, const SettingsSources& sources) {
  SettingsRegistry registry(sources.machine);
  DiscoverSimulators(settings, registry);
  // Every preference is under Avimor's own key; the rest of the store is other programs'.
  platform::UserRegistrySnapshot user = sources.user.Snapshot({kAvimorKey});
  if (!registry.ConnectCurrentUser(user)) {
    sources.messages.Show(kOpenUserKeyFailed);
  } else if (!user.SkippedLines().empty()) {
    sources.messages.Show(DamagedSettingsText(sources.user.File(), user.SkippedLines()));
  }

  if (!registry.ReadSetting(kPrefsKey, kEditorValue, settings.m_Editor)) {
    settings.m_Editor = kDefaultEditor;
  }
  ReadPictureName(registry, kAcftPicValue, "aircraft", settings.m_AcftPic, settings.m_PicNamesDefaulted);
  ReadPictureName(registry, kPanelPicValue, "panel", settings.m_PanelPic, settings.m_PicNamesDefaulted);
  ReadAppList(registry, settings);

  std::string current;
  if (registry.ReadSetting(kAvimorKey, kCurrentSimValue, current)) {
    if (const auto id = SimFromText(current)) {
      settings.m_CurrentSim = id;
    }
  }
  if (!settings.m_CurrentSim) {
    settings.m_CurrentSim = FirstStartSim(settings);
  }

  ReadArchiveFolders(registry, sources, settings);

  std::uint32_t shutdown = 0;
  settings.m_ShutdownStatus = registry.ReadSettingDword(kPrefsKey, kShutdownValue, shutdown) && shutdown != 0;
  return true;
}

std::vector<std::string_view> SettingsMachineKeys() {
  std::vector<std::string_view> keys = {kAvimorKey};
  for (const SimId id : kAllSims) {
    const SimInfo& info = GetSimInfo(id);
    keys.push_back(info.installKey);
    if (!info.otherInstallKey.empty()) {
      keys.push_back(info.otherInstallKey);
    }
  }
  return keys;
}

void SaveCurrentSim(const Settings& settings, platform::UserRegistry& user) {
  if (!settings.m_CurrentSim) {
    return;
  }
  SettingsRegistry registry(user);
  registry.WriteSetting(kAvimorKey, kCurrentSimValue, SimText(*settings.m_CurrentSim));
}

bool WriteAppList(SettingsRegistry& user, const Settings& settings) {
  // A missing key is no failure: there is nothing to delete.
  user.DeleteSettingsKey(kMenuKey);
  bool written = true;
  for (int i = 0; i < settings.m_AppCount; ++i) {
    written &= user.WriteSetting(kMenuKey, Numbered("Item", i), settings.m_Apps[i].m_Name);
    written &= user.WriteSetting(kMenuKey, Numbered("Path", i), settings.m_Apps[i].m_Path);
  }
  return written;
}

}  // namespace avimor
