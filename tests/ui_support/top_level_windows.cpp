#include "tests/ui_support/top_level_windows.h"

#include <QApplication>
#include <QWidget>

namespace avimor::test {

QStringList TopLevelWindows() {
  QStringList left;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    left << window->metaObject()->className() + QString(" ") + window->objectName();
  }
  return left;
}

}  // namespace avimor::test
