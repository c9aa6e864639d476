#include "tests/ui_support/sample_fleet.h"

namespace avimor::test {

void AddSampleFleet(Installation& install) {
  install.InstallSim(SimId::FS2002);
  install.InstallSim(SimId::FS98);

  install.AddAircraft(SimId::FS2002, "c172",
                      {{"Cessna Skyhawk 172SP", ""}, {"Cessna Skyhawk 172SP Paint1", "1"}});
  install.AddFile(SimId::FS2002, "c172/aircraft0.png", PictureBytes(300, 200, kCessnaFirstRed, "PNG"));
  install.AddOwnPanel(SimId::FS2002, "c172\\panel");
  install.AddFile(SimId::FS2002, "c172/panel/panel.png", PictureBytes(640, 480, kCessnaPanelBlue, "PNG"));
  install.AddOwnPanel(SimId::FS2002, "c172\\panel.1");
  install.AddFile(SimId::FS2002, "c172/panel.1/panel.bmp", PictureBytes(100, 60, kPaintPanelGreen, "BMP"));

  install.AddAircraft(SimId::FS2002, "Piper_Cub", {{"Piper J-3 Cub", ""}});
  install.AddFile(SimId::FS2002, "Piper_Cub/aircraft.jpg", PictureBytes(225, 140, kCubOrange, "JPG"));
  install.AddAircraft(SimId::FS2002, "Mystery", {{"", ""}});
  install.AddAircraft(SimId::FS2002, "CSL", {{"CSL Boeing 747", ""}}, "aircraft.csl");

  install.AddArchive(SimId::FS2002, "Beaver", {{"DHC2 Beaver", ""}},
                     {{"aircraft.png", PictureBytes(320, 240, kBeaverYellow, "PNG")}});
  install.AddArchive(SimId::FS2002, "Mooney", {{"Mooney Bravo", ""}});

  install.AddAircraft(SimId::FS98, "Sopwith", {{"Sopwith Camel", ""}});
  install.AddArchive(SimId::FS98, "Lear", {{"Learjet 45", ""}});
}

}  // namespace avimor::test
