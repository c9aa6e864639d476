// Feeds arbitrary bytes as a panel.cfg to every reader of panel files, through a Wine prefix's
// drive C:.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/panels/panel_config.h"
#include "fuzz/fuzz_input_file.h"

namespace {

constexpr std::string_view kAircraftFolder = "C:\\Aircraft\\";
constexpr std::string_view kPanelCfg = "C:\\Aircraft\\Glider\\panel\\panel.cfg";

const avimor::platform::DriveMap& Drives(const avimor::fuzz::InputFile& input) {
  static const avimor::platform::DriveMap drives = [&] {
    std::filesystem::create_directories(input.Folder() / "dosdevices");
    std::filesystem::create_symlink("../drive_c", input.Folder() / "dosdevices" / "c:");
    return avimor::platform::DriveMap::ForPrefix(input.Folder());
  }();
  return drives;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace avimor;
  static const fuzz::InputFile input("drive_c/Aircraft/Glider/panel/panel.cfg");
  const platform::DriveMap& drives = Drives(input);
  input.Write(data, size);

  const std::string resolved = ResolvePanel(drives, kPanelCfg, kAircraftFolder);
  const std::optional<PanelKind> kind = ReadPanelKind(drives, kPanelCfg);
  const std::optional<bool> own = IsPanelFile(drives, kPanelCfg);
  if (!kind || !own || *own != (*kind == PanelKind::kOwnPanel)) {
    std::abort();
  }
  // An own panel resolves to its folder, an alias to a panel name: both end with a backslash.
  if (*kind == PanelKind::kOwnPanel && resolved != "Glider\\panel\\") {
    std::abort();
  }
  if (resolved != kPanelCfg && (resolved.empty() || resolved.back() != '\\')) {
    std::abort();
  }
  const std::optional<PanelBackup> backup = ReadPanelBackup(drives, kPanelCfg);
  if (!backup || (backup->kind == PanelKind::kAlias && backup->aliasPanel.back() != '\\')) {
    std::abort();
  }
  if (!ReadFileComments(drives, kPanelCfg) || !ReadGaugeNames(drives, kPanelCfg)) {
    std::abort();
  }
  return 0;
}
