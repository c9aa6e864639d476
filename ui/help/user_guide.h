// The help that Help Topics opens: Avimor.chm when that file is there, else the user guide that is
// built into the program, written out as HTML pages for the desktop's browser.
#pragma once

#include <QString>
#include <QUrl>

namespace avimor::ui {

inline constexpr char kHelpFileName[] = "Avimor.chm";

// The help file to open: "Avimor.chm" in the working folder or beside the program when it is
// there, else the user guide's first page, written (again) under `cacheFolder`. Empty when the
// guide cannot be written.
QUrl HelpTopicsUrl(const QString& cacheFolder);

// Where the guide is written for the current user.
QString DefaultHelpCacheFolder();

}  // namespace avimor::ui
