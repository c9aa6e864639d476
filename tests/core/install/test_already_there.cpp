// What the install dialog tells before Install: which aircraft and gauges of the download the
// simulator already holds.
#include "core/install/already_there.h"

#include <gtest/gtest.h>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

class AlreadyThereTest : public testing::Test, public test::CatalogueWorkspace {
 protected:
  std::vector<std::string> Told() {
    const fs::path download =
        test::MakeDownload(dir / "downloads", "pack", test::DownloadFormat::Zip,
                           {{"Aircraft/Cub/aircraft.cfg", test::AircraftCfg({"Piper Cub"})},
                            {"Aircraft/Dc3/aircraft.cfg", test::AircraftCfg({"Douglas DC-3"})},
                            {"Gauges/cub_asi.gau", "asi"}});
    return AlreadyThere(FindDownloadContents(download), {AircraftHost()}, ArchiveHost());
  }
};

TEST_F(AlreadyThereTest, NothingThereTellsNothing) {
  fs::create_directories(AircraftHost());
  fs::create_directories(ArchiveHost());
  EXPECT_EQ(Told(), std::vector<std::string>{});
}

TEST_F(AlreadyThereTest, NamesTheInstalledFolderTheArchiveAndTheGaugeInAnyCapitals) {
  fs::create_directories(AircraftHost() / "CUB");
  test::WriteFile(ArchiveHost() / "dc3.ZIP", "PK");
  test::WriteFile(drive_c() / "Sim" / "Gauges" / "Cub_ASI.gau", "other");
  EXPECT_EQ(Told(), (std::vector<std::string>{
                        "Cub is installed already: the aircraft folder holds CUB.",
                        "Dc3 is mothballed already: the archive folder holds dc3.ZIP.",
                        "The Gauges folder already holds Cub_ASI.gau; the one there is kept.",
                    }));
}

}  // namespace
}  // namespace avimor
