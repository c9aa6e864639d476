#include "tests/support/livery_fixtures.h"

#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor::test {

std::string CubCfg(std::string_view end) {
  const std::vector<std::string> lines = {
      "// Piper J-3 Cub",
      "[fltsim.0]",
      "title=Piper Cub",
      "sim=Cub",
      "model=",
      "panel=",
      "texture=",
      "atc_id=N3",
      "",
      "[fltsim.1]",
      "title=Piper Cub Yellow",
      "sim=Cub",
      "model=",
      "texture=Yellow",
      "",
      "[General]",
      "atc_type=Piper",
      "",
      "[flight_tuning]",
      "cruise_lift_scalar=1.0",
  };
  std::string text;
  for (const std::string& line : lines) {
    text += line + std::string(end);
  }
  return text;
}

void MakeLiveryCub(const fs::path& folder, const std::string& cfg) {
  fs::remove_all(folder);
  WriteFile(folder / "aircraft.cfg", cfg);
  WriteFile(folder / "texture" / "cub.bmp", "plain");
  WriteFile(folder / "texture.Yellow" / "cub.bmp", "yellow");
  WriteFile(folder / "texture.Yellow" / "t" / "cub_t.bmp", "yellow thumbnail");
}

fs::path MakeRedRepaint(const fs::path& folder) {
  const std::string note =
      "Paste this into your aircraft.cfg:\r\n\r\n[fltsim.X]\r\ntitle=Piper Cub Red\r\nsim=Cub\r\n"
      "model=\r\ntexture=Red\r\natc_id=N4\r\n\r\nEnjoy the flight!\r\n";
  return MakeDownload(
      folder, "cub_red", DownloadFormat::Zip,
      {{"texture.Red/cub.bmp", "red"}, {"texture.Red/cub_t.bmp", "red thumbnail"}, {"readme.txt", note}});
}

fs::path MakeBlueRepaint(const fs::path& folder) {
  return MakeDownload(folder, "cub_blue", DownloadFormat::SevenZip,
                      {{"Cub Blue/texture.Blue/cub.bmp", "blue"}});
}

std::map<std::string, std::string> TreeBelow(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  for (const std::string& name : FilesBelow(folder)) {
    tree[name] = fs::is_directory(folder / name) ? "<folder>" : ReadFile(folder / name);
  }
  return tree;
}

}  // namespace avimor::test
