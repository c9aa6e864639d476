/*
 * Runs a command in a try block and turns a std::exception into a message and a false result.
 */
#include "ui/commands/command_boundary.h"

#include <exception>
#include <string>

#include "platform/files/files.h"
#include "ui/command_log.h"

namespace avimor::ui {

bool RunCommand(MessageSink& messages, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::exception& failure) {
    messages.Show(failure.what());
    // An empty detail logs nothing; the message was already shown.
    if (const std::string detail = platform::FailureDetail(failure); !detail.empty()) {
      qCWarning(CommandLog, "%s: %s", failure.what(), detail.c_str());
    }
    return false;
  }
}

}  // namespace avimor::ui
