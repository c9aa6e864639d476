// Where a command ends: failures the operations let escape stop the command, never the window.
#pragma once

#include <functional>

#include "core/messages.h"

namespace avimor::ui {

// Runs one command. A failure it throws (a zip kit or file error, anything derived from
// std::exception) ends it and is shown in one message box captioned "Avimor" with the failure's
// text; the codes behind it go to the avimor.commands log. True when the command ran to its end.
bool RunCommand(MessageSink& messages, const std::function<void()>& command);

}  // namespace avimor::ui
