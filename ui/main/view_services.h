// What the main view needs from the desktop, handed in so that tests can stand in for it.
#pragma once

#include <QUrl>

#include <functional>

#include "core/launcher/launcher.h"
#include "core/messages.h"

namespace avimor::ui {

struct ViewServices {
  // Where the view's messages go; nullptr for message boxes owned by the main window.
  MessageSink* messages = nullptr;
  // Opens a document in the desktop's handler; empty for QDesktopServices.
  std::function<bool(const QUrl&)> openUrl;
  // Starts the simulators, the editor and the add-on applications; nullptr for real programs.
  ProgramStarter* starter = nullptr;
};

}  // namespace avimor::ui
