#include "core/selection.h"

#include "core/aircraft_config.h"
#include "core/available_scan.h"
#include "core/mothballed_catalogue.h"
#include "core/panel_config.h"
#include "core/picture_lookup.h"
#include "platform/files.h"

namespace avimor {
namespace {

constexpr std::string_view kCfgName = "\\aircraft.cfg";
constexpr std::string_view kCslCfgName = "\\aircraft.csl";

// A folder or archive with several titles gives each its own picture: aircraft0, aircraft1 ...
std::string AircraftPictureName(const Settings& settings, const LookupFields& lookup) {
  return lookup.m_FolderTitleCount > 1 ? settings.m_AcftPic + std::to_string(lookup.m_SelTitleIndex)
                                       : settings.m_AcftPic;
}

}  // namespace

AvailableSelection LookUpAvailableSelection(Workspace& workspace, std::string_view entry) {
  const Settings& settings = workspace.settings;
  const LookupFields& lookup = workspace.lookup;
  AvailableSelection selection;
  selection.title = StripMultiPrefix(entry, settings.m_ShowMultiple);
  const std::string folder = FindAcftFolder(workspace, selection.title).value_or("");
  const std::string& aircraftFolder = settings.m_Cur.m_AircraftFolder;
  const std::string folderPath = aircraftFolder + folder + '\\';

  selection.acftPicPath = folderPath + AircraftPictureName(settings, lookup);
  const std::string ownPanelCfg =
      OwnPanelFolder(folderPath, PanelLineAt(lookup.m_PanelLines, lookup.m_SelTitleIndex)) +
      std::string(kPanelCfgName);
  selection.panelPicPath =
      aircraftFolder + ResolvePanel(workspace.drives, ownPanelCfg, aircraftFolder) + settings.m_PanelPic;
  selection.cfgPath =
      aircraftFolder + folder + std::string(folder == kCslFolderName ? kCslCfgName : kCfgName);

  selection.unnamed = selection.title == kUnnamedTitle;
  if (!selection.unnamed) {
    selection.acftPicFound = FindPictureFile(workspace.drives, selection.acftPicPath);
    selection.panelPicFound = FindPictureFile(workspace.drives, selection.panelPicPath);
  }
  return selection;
}

UnpackedPicture::UnpackedPicture(const platform::DriveMap& drives, std::string windowsPath)
    : drives_(&drives), windowsPath_(std::move(windowsPath)) {}

UnpackedPicture::UnpackedPicture(UnpackedPicture&& other) noexcept
    : drives_(other.drives_), windowsPath_(std::move(other.windowsPath_)) {
  other.drives_ = nullptr;
}

UnpackedPicture& UnpackedPicture::operator=(UnpackedPicture&& other) noexcept {
  if (this != &other) {
    Remove();
    drives_ = other.drives_;
    windowsPath_ = std::move(other.windowsPath_);
    other.drives_ = nullptr;
  }
  return *this;
}

UnpackedPicture::~UnpackedPicture() {
  Remove();
}

void UnpackedPicture::Remove() {
  if (drives_ == nullptr) {
    return;
  }
  const std::filesystem::path file = drives_->ToHost(windowsPath_);
  // An entry keeps the read-only attribute it was archived with; the copy is Avimor's own.
  if (const auto attributes = platform::GetDosAttributes(file);
      attributes && (*attributes & platform::kAttrReadOnly)) {
    platform::SetDosAttributes(file, *attributes & ~platform::kAttrReadOnly);
  }
  platform::DeleteFile(file);
  platform::RemoveFolder(file.parent_path());
  drives_ = nullptr;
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
  std::string entry = selection.archiveName + '\\' + selection.acftPicPath;
  const std::string archive = settings.m_Cur.m_ArchiveFolder + selection.archiveName + ".zip";
  selection.acftPicFound = FindPictureInArchive(workspace, archive, entry);
  if (selection.acftPicFound) {
    selection.pictureEntry = entry;
    selection.acftPicPath = settings.m_TempFolder + '\\' + entry;
    selection.unpacked = UnpackedPicture(workspace.drives, selection.acftPicPath);
  }
  return selection;
}

}  // namespace avimor
