/*
 * Holds the single definition of the category that failed commands log to.
 */
#include "ui/command_log.h"

namespace avimor::ui {

Q_LOGGING_CATEGORY(CommandLog, "avimor.commands")

}  // namespace avimor::ui
