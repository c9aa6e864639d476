// Running this test program again on a screen of its own: Qt's offscreen platform with one screen
// of the size and dpi given, for the window tests that depend on the screen.
#pragma once

#include <QProcessEnvironment>
#include <QSize>
#include <QString>

namespace avimor::test {

struct ChildRun {
  bool finished = false;
  int exitCode = -1;
  QString output;  // standard output and error together
};

// Runs the tests `filter` (a --gtest_filter) of this program on that screen, with `extra` on top
// of this process's environment; waits two minutes at most.
ChildRun RunOnScreen(QSize size, int logicalDpi, const QProcessEnvironment& extra, const QString& filter);

}  // namespace avimor::test
