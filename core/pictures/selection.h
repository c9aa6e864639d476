// What selecting an aircraft in the main view looks up: the aircraft's folder or archive, its
// configuration file, and the pictures of the aircraft and of the panel it uses. The window shows
// what these find; avimor-cli prints it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/lists/aircraft_list.h"
#include "core/workspace.h"

namespace avimor {

// Shown when a selection handler finds no entry selected.
inline constexpr std::string_view kListSelectionError = "List selection error";

struct AvailableSelection {
  std::string title;         // the entry without its multiple-aircraft prefix
  bool folderFound = false;  // some aircraft folder holds the title
  std::string cfgPath;       // the folder's aircraft.cfg, or aircraft.csl in the "CSL" folder
  // "!<Unnamed>": such an aircraft cannot be mothballed, and its pictures are not looked up.
  bool unnamed = false;
  // The picture files, each completed with the extension found; without one when none was found.
  std::string acftPicPath;
  std::string panelPicPath;
  bool acftPicFound = false;
  bool panelPicFound = false;
};

// For an available entry: finds the folder holding the title (which sets the lookup fields; a
// title no folder holds any more leaves them as they were and every path without a folder part),
// the configuration file, the aircraft picture (aircraft0, aircraft1 ... in a folder with several
// titles) and the picture of the panel the aircraft uses, an alias followed, all in the aircraft
// root the entry stands for (`root`, EntryRoot's; every root in order when none is given).
AvailableSelection LookUpAvailableSelection(Workspace& workspace, std::string_view entry,
                                            const std::optional<std::string>& root = std::nullopt);

// A picture unpacked from an archive into the temporary folder, deleted again with its folder
// (when that is empty) by Remove() or at the latest when the object goes.
class UnpackedPicture {
 public:
  UnpackedPicture() = default;
  UnpackedPicture(const Workspace& workspace, std::string entryName);
  UnpackedPicture(UnpackedPicture&& other) noexcept;
  UnpackedPicture& operator=(UnpackedPicture&& other) noexcept;
  ~UnpackedPicture();

  void Remove();

 private:
  const Workspace* workspace_ = nullptr;
  std::string entryName_;
};

struct MothballedSelection {
  std::string archiveName;   // the archive's base name; empty when no archive holds the title
  std::string pictureEntry;  // the picture's entry name in the archive, empty when it has none
  // The unpacked picture's path (m_TempFolder\entry) when there is one, else the picture base name.
  std::string acftPicPath;
  bool acftPicFound = false;
  UnpackedPicture unpacked;
};

// For a mothballed title: finds its archive (which sets the lookup fields and rebuilds `mothballed`
// up to the match, so the caller fills it again) and unpacks the aircraft picture from it.
MothballedSelection LookUpMothballedSelection(Workspace& workspace, AircraftList& mothballed,
                                              std::string_view title);

}  // namespace avimor
