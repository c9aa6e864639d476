// What the main view needs from the desktop, handed in so that tests can stand in for it.
#pragma once

#include <QUrl>

#include <filesystem>
#include <functional>

#include "core/launcher/launcher.h"
#include "core/messages.h"

namespace avimor::ui {

class FilePickers;

struct ViewServices {
  // Where the view's messages go; nullptr for message boxes owned by the main window.
  MessageSink* messages = nullptr;
  // Opens a document in the desktop's handler; empty for QDesktopServices.
  std::function<bool(const QUrl&)> openUrl;
  // The file and folder pickers of Install, Other Prefix and the Preferences pages; nullptr for
  // Qt's file dialogs.
  FilePickers* pickers = nullptr;
  // Starts the simulators, the editor and the add-on applications; nullptr for real programs.
  ProgramStarter* starter = nullptr;
  // The Wine prefix to work on; empty for the environment's ($WINEPREFIX, else ~/.wine).
  std::filesystem::path prefix;
};

}  // namespace avimor::ui
