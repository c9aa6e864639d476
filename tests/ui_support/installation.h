// A simulator installation for window tests: a Wine prefix whose registry names the simulators,
// their aircraft folders with configuration files and pictures, and the settings folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/simulators/sim_id.h"

namespace avimor::test {

struct TitleLine {
  std::string title;
  std::string panel;  // the panel= value
};

class Installation {
 public:
  // Lays out root/prefix (WINEPREFIX), root/config (XDG_CONFIG_HOME) and root/work, the working
  // folder the window is started from; the archive folders are the default ones in Avimor's
  // program folder inside the prefix.
  explicit Installation(const std::filesystem::path& root);

  // Registers the simulator at C:\Sims\<id> and creates its aircraft folder.
  void InstallSim(SimId sim);

  // Writes Aircraft\<folder>\<cfgName> with one title line (and panel line) per title.
  void AddAircraft(SimId sim, std::string_view folder, const std::vector<TitleLine>& titles,
                   std::string_view cfgName = "aircraft.cfg");
  // A panel folder's panel.cfg (relative to the aircraft folder, e.g. "c172\panel.1"): an own panel.
  void AddOwnPanel(SimId sim, std::string_view panelFolder);
  // Writes a file inside the aircraft folder (relative to it, with "/" between the parts).
  void AddFile(SimId sim, std::string_view relative, std::string_view bytes);

  // Makes <archive folder>\<folder>.zip as Mothball would: folder\aircraft.cfg with those titles,
  // and the other files given by name (relative to the folder) and content. Stored archives keep
  // the files' bytes as they are, so that a test can damage them.
  enum class Packing { kDeflated, kStored };
  std::filesystem::path AddArchive(SimId sim, std::string_view folder, const std::vector<TitleLine>& titles,
                                   const std::vector<std::pair<std::string, std::string>>& files = {},
                                   Packing packing = Packing::kDeflated);

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Prefix() const { return root_ / "prefix"; }
  std::filesystem::path ConfigHome() const { return root_ / "config"; }
  std::filesystem::path WorkFolder() const { return root_ / "work"; }
  std::filesystem::path AircraftFolder(SimId sim) const;
  std::filesystem::path ArchiveFolder(SimId sim) const;
  std::filesystem::path TempFolder() const { return Prefix() / "drive_c" / "windows" / "temp"; }
  // The Windows form of a folder inside the aircraft folder: C:\Sims\FS2002\Aircraft\<relative>.
  std::string WindowsAircraftPath(SimId sim, std::string_view relative) const;
  std::string WindowsTempPath(std::string_view relative) const;

  // "Current Sim" as the user store holds it; empty when it holds none.
  std::string StoredCurrentSim() const;
  void StoreCurrentSim(SimId sim) const;

 private:
  void WriteSystemReg() const;

  std::filesystem::path root_;
  std::vector<SimId> installed_;
};

// The lines of an aircraft.cfg holding those titles.
std::string CfgText(const std::vector<TitleLine>& titles);

// A picture file of one colour, in the format named ("PNG", "BMP", "JPG", "GIF").
std::string PictureBytes(int width, int height, unsigned rgb, const char* format);

}  // namespace avimor::test
