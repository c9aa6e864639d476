// The installation most window tests work on: FS2002 and FS98 with a few aircraft of every kind,
// their pictures in colours a test can recognise, and two mothballed aircraft.
#pragma once

#include <QRgb>

#include "tests/ui_support/installation.h"

namespace avimor::test {

inline constexpr QRgb kCessnaFirstRed = 0xffc03020;   // c172\aircraft0.png
inline constexpr QRgb kCessnaPanelBlue = 0xff2040c0;  // c172\panel\panel.png
inline constexpr QRgb kPaintPanelGreen = 0xff20a040;  // c172\panel.1\panel.bmp
inline constexpr QRgb kCubOrange = 0xffe08020;        // Piper_Cub\aircraft.jpg
inline constexpr QRgb kBeaverYellow = 0xffe0d020;     // aircraft.png in Beaver.zip

// FS2002 (the simulator started with, since no current one is stored):
//   c172        "Cessna Skyhawk 172SP" (own panel "panel"), "Cessna Skyhawk 172SP Paint1" (panel.1)
//   Piper_Cub   "Piper J-3 Cub", no panel
//   Mystery     a title line with no title: "!<Unnamed>"
//   CSL         aircraft.csl with "CSL Boeing 747"
//   mothballed  Beaver.zip ("DHC2 Beaver", with its picture), Mooney.zip ("Mooney Bravo", none)
// FS98: Sopwith "Sopwith Camel"; mothballed Lear.zip ("Learjet 45").
void AddSampleFleet(Installation& install);

}  // namespace avimor::test
