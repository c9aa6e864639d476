#include "core/preferences/preferences_command.h"

#include "core/catalogue/mothballed_catalogue.h"
#include "core/settings/settings_store.h"
#include "core/simulators/host_folders.h"

namespace avimor {
namespace {

// Each returns false when a value could not be written to the store.
bool ApplyGeneral(const GeneralPrefs& page, Settings& settings, SettingsRegistry& user) {
  bool saved = true;
  if (page.m_EditorChanged) {
    settings.m_Editor = page.m_Editor;
    saved &= user.WriteSetting(kPrefsKey, kEditorValue, settings.m_Editor);
  }
  // Names that were defaulted at load are stored at every OK, so the store comes to hold them.
  if (page.m_AcftPicChanged || settings.m_PicNamesDefaulted) {
    settings.m_AcftPic = page.m_AcftPic;
    saved &= user.WriteSetting(kPrefsKey, kAcftPicValue, settings.m_AcftPic);
  }
  if (page.m_PanelPicChanged || settings.m_PicNamesDefaulted) {
    settings.m_PanelPic = page.m_PanelPic;
    saved &= user.WriteSetting(kPrefsKey, kPanelPicValue, settings.m_PanelPic);
  }
  if (page.m_ShutdownChanged) {
    settings.m_ShutdownStatus = page.m_ShutdownStatus;
    saved &= user.WriteSettingDword(kPrefsKey, kShutdownValue, settings.m_ShutdownStatus ? 1 : 0);
  }
  return saved;
}

// True when the list changed; `saved` false when it could not be written.
bool ApplyAppList(const AppListPrefs& page, Settings& settings, SettingsRegistry& user, bool& saved) {
  if (!page.m_Changed) {
    return false;
  }
  settings.m_AppCount = page.GetAppCount();
  settings.m_AddAppSeparator = true;
  for (int i = 0; i < settings.m_AppCount; ++i) {
    settings.m_Apps[i] = {page.GetAppName(i), page.GetAppPath(i), page.GetAppCommandId(i)};
  }
  saved &= WriteAppList(user, settings);
  return true;
}

bool ApplyArchives(const ArchivePrefs& page, Workspace& workspace, SettingsRegistry& user,
                   AircraftList& mothballed) {
  bool saved = true;
  Settings& settings = workspace.settings;
  for (const SimId id : kAllSims) {
    if (!page.m_Changed[Index(id)] || !settings.Installed(id)) {
      continue;
    }
    const std::string& folder = settings.Sim(id).m_ArchiveFolder = page.GetArchiveFolder(id);
    MakeSureFolderPathExists(workspace.drives, folder);
    saved &= user.WriteSetting(kPrefsKey, ArchiveValueName(id), folder);
    if (settings.m_CurrentSim == id) {
      settings.m_Cur.m_ArchiveFolder = folder;
      GetZippedAcftNames(workspace, mothballed, kZippedListMode);
    }
  }
  return saved;
}

}  // namespace

std::string PreferencesNotSavedText(const std::filesystem::path& file) {
  return "Avimor could not save the preferences in " + file.string() +
         ". They hold until Avimor ends; make room on the disk or make the file writable, then "
         "press OK in Preferences again.";
}

void CopyInPreferences(const Settings& settings, PreferencesPages& pages) {
  pages.general.m_Editor = settings.m_Editor;
  pages.general.m_AcftPic = settings.m_AcftPic;
  pages.general.m_PanelPic = settings.m_PanelPic;
  pages.general.m_ShutdownStatus = settings.m_ShutdownStatus;

  pages.apps.SetAppCount(settings.m_AppCount);
  for (int i = 0; i < settings.m_AppCount; ++i) {
    pages.apps.SetAppName(i, settings.m_Apps[i].m_Name);
    pages.apps.SetAppPath(i, settings.m_Apps[i].m_Path);
    pages.apps.SetAppCommandId(i, settings.m_Apps[i].m_CommandId);
  }

  pages.archives.m_Installed = settings.m_Installed;
  for (const SimId id : kAllSims) {
    pages.archives.SetArchiveFolder(id, settings.Sim(id).m_ArchiveFolder);
  }
}

PreferencesOutcome ApplyPreferences(const PreferencesPages& pages, Workspace& workspace,
                                    SettingsRegistry& user, AircraftList& mothballed) {
  PreferencesOutcome outcome;
  outcome.saved = ApplyGeneral(pages.general, workspace.settings, user);
  outcome.appListChanged = ApplyAppList(pages.apps, workspace.settings, user, outcome.saved);
  outcome.saved &= ApplyArchives(pages.archives, workspace, user, mothballed);
  return outcome;
}

}  // namespace avimor
