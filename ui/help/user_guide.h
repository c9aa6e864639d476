// The help that Help Topics and F1 open: Avimor.chm when that file is there, else the user guide
// that is built into the program, written out as HTML pages for the desktop's browser.
#pragma once

#include <QString>
#include <QUrl>

namespace avimor::ui {

inline constexpr char kHelpFileName[] = "Avimor.chm";

struct HelpFile {
  QString path;
  // False when the guide's pages could not be written to `path`'s folder.
  bool ready = false;
};

// The help file to open: "Avimor.chm" in the working folder or beside the program when it is
// there, else the user guide's first page, written (again) under `cacheFolder`.
HelpFile FindHelpFile(const QString& cacheFolder);

// What the user is told when the help file cannot be written or opened.
QString HelpFileError(const QString& path);

// Where the guide is written for the current user.
QString DefaultHelpCacheFolder();

}  // namespace avimor::ui
