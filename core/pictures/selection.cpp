#include "core/pictures/selection.h"

#include <functional>
#include <optional>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/available_scan.h"
#include "core/catalogue/entry_root.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/panels/panel_config.h"
#include "core/pictures/picture_lookup.h"
#include "core/pictures/thumbnail.h"

namespace avimor {
namespace {

// A folder or archive with several titles gives each its own picture: aircraft0, aircraft1 ...
std::string AircraftPictureName(const Settings& settings, const LookupFields& lookup) {
  return lookup.m_FolderTitleCount > 1 ? settings.m_AcftPic + std::to_string(lookup.m_SelTitleIndex)
                                       : settings.m_AcftPic;
}

// Completes `prefix` with the aircraft picture's base name and finds it with `find`. When the
// numbered picture of a title is missing, the folder's plain one is shown for it: authors of a
// folder with several aircraft often give it a single picture.
bool FindAircraftPicture(const Settings& settings, const LookupFields& lookup, const std::string& prefix,
                         std::string& path, const std::function<bool(std::string&)>& find) {
  path = prefix + AircraftPictureName(settings, lookup);
  if (find(path)) {
    return true;
  }
  std::string plain = prefix + settings.m_AcftPic;
  if (lookup.m_FolderTitleCount <= 1 || !find(plain)) {
    return false;
  }
  path = std::move(plain);
  return true;
}

bool ShowsThumbnails(const Settings& settings) {
  return settings.m_CurrentSim && GetSimInfo(*settings.m_CurrentSim).textureThumbnails;
}

}  // namespace

AvailableSelection LookUpAvailableSelection(Workspace& workspace, std::string_view entry,
                                            const std::optional<std::string>& root) {
  const Settings& settings = workspace.settings;
  const LookupFields& lookup = workspace.lookup;
  AvailableSelection selection;
  selection.title = StripMultiPrefix(entry, settings.m_ShowMultiple);
  const std::optional<std::string> found = FindAcftFolderAt(workspace, root, selection.title);
  selection.folderFound = found.has_value();
  const std::string folder = found.value_or("");
  const std::string aircraftFolder = found ? lookup.m_AircraftRoot : settings.m_Cur.m_AircraftFolder;
  const std::string folderPath = aircraftFolder + folder + '\\';

  const std::string ownPanelCfg =
      OwnPanelFolder(folderPath, PanelLineAt(lookup.m_PanelLines, lookup.m_SelTitleIndex)) +
      std::string(kPanelCfgName);
  selection.panelPicPath =
      aircraftFolder + ResolvePanel(workspace.drives, ownPanelCfg, aircraftFolder) + settings.m_PanelPic;
  selection.cfgPath = aircraftFolder + folder + "\\" +
                      std::string(folder == kCslFolderName ? kLibraryConfigName : kListedConfigName);

  selection.unnamed = selection.title == kUnnamedTitle;
  if (selection.unnamed) {
    selection.acftPicPath = folderPath + AircraftPictureName(settings, lookup);
  } else {
    selection.acftPicFound =
        FindAircraftPicture(settings, lookup, folderPath, selection.acftPicPath,
                            [&](std::string& path) { return FindPictureFile(workspace.drives, path); });
    if (!selection.acftPicFound && selection.folderFound && ShowsThumbnails(settings)) {
      if (std::optional<std::string> thumbnail =
              FindThumbnail(workspace.drives, folderPath, selection.cfgPath, selection.title)) {
        selection.acftPicPath = std::move(*thumbnail);
        selection.acftPicFound = true;
      }
    }
    selection.panelPicFound = FindPictureFile(workspace.drives, selection.panelPicPath);
  }
  return selection;
}

UnpackedPicture::UnpackedPicture(const Workspace& workspace, std::string entryName)
    : workspace_(&workspace), entryName_(std::move(entryName)) {}

UnpackedPicture::UnpackedPicture(UnpackedPicture&& other) noexcept
    : workspace_(other.workspace_), entryName_(std::move(other.entryName_)) {
  other.workspace_ = nullptr;
}

UnpackedPicture& UnpackedPicture::operator=(UnpackedPicture&& other) noexcept {
  if (this != &other) {
    Remove();
    workspace_ = other.workspace_;
    entryName_ = std::move(other.entryName_);
    other.workspace_ = nullptr;
  }
  return *this;
}

UnpackedPicture::~UnpackedPicture() {
  Remove();
}

void UnpackedPicture::Remove() {
  if (workspace_ != nullptr) {
    DeleteUnpackedPicture(*workspace_, entryName_);
    workspace_ = nullptr;
  }
}

MothballedSelection LookUpMothballedSelection(Workspace& workspace, AircraftList& mothballed,
                                              std::string_view title) {
  const Settings& settings = workspace.settings;
  MothballedSelection selection;
  selection.acftPicPath = settings.m_AcftPic;
  selection.archiveName = GetZippedAcftNames(workspace, mothballed, kZippedLookupMode, title);
  if (workspace.lookup.m_FolderTitleCount > 1) {
    selection.acftPicPath = AircraftPictureName(settings, workspace.lookup);
  }
  const std::string archive = settings.m_Cur.m_ArchiveFolder + ArchiveFileName(selection.archiveName);
  std::string entry;
  selection.acftPicFound =
      FindAircraftPicture(settings, workspace.lookup, selection.archiveName + '\\', entry,
                          [&](std::string& path) { return FindPictureInArchive(workspace, archive, path); });
  if (!selection.acftPicFound && !selection.archiveName.empty() && ShowsThumbnails(settings)) {
    if (std::optional<std::string> thumbnail =
            FindThumbnailInArchive(workspace, archive, selection.archiveName, title)) {
      entry = std::move(*thumbnail);
      selection.acftPicFound = true;
    }
  }
  if (selection.acftPicFound) {
    selection.pictureEntry = entry;
    selection.acftPicPath = UnpackedPicturePath(workspace, entry);
    selection.unpacked = UnpackedPicture(workspace, entry);
  }
  return selection;
}

}  // namespace avimor
