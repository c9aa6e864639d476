// The main window's title bar: which simulator and which Wine prefix the window shows.
#pragma once

#include <QString>

#include <filesystem>

namespace avimor::ui {

// "Avimor - Flight Simulator 2002 - ~/.wine": the application's title, the simulator (left out
// when there is none) and the prefix, the home folder written as "~".
QString FrameTitle(const QString& appTitle, const QString& simulator, const std::filesystem::path& prefix,
                   const std::filesystem::path& home);

}  // namespace avimor::ui
