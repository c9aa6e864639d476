// What a window test may leave behind: nothing.
#pragma once

#include <QStringList>

namespace avimor::test {

// Every top-level widget still there, by class and object name.
QStringList TopLevelWindows();

}  // namespace avimor::test
