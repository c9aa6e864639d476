// The log of what a failed command does not show: the codes behind the message (libzip's,
// libarchive's, the system's), so that a bug report can carry them. Shown with
// QT_LOGGING_RULES="avimor.commands=true" or on standard error where Qt logs warnings.
#pragma once

#include <QLoggingCategory>

namespace avimor::ui {

Q_DECLARE_LOGGING_CATEGORY(CommandLog)

}  // namespace avimor::ui
