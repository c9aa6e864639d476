#include "ui/commands/command_boundary.h"

#include <exception>

namespace avimor::ui {

bool RunCommand(MessageSink& messages, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::exception& failure) {
    messages.Show(failure.what());
    return false;
  }
}

}  // namespace avimor::ui
