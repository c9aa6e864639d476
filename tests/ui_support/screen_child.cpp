#include "tests/ui_support/screen_child.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace avimor::test {

ChildRun RunOnScreen(QSize size, int logicalDpi, const QProcessEnvironment& extra, const QString& filter) {
  QTemporaryDir dir;
  QFile config(dir.filePath("screen.json"));
  if (!dir.isValid() || !config.open(QIODevice::WriteOnly)) {
    return {false, -1, "no screen configuration could be written"};
  }
  config.write(QString(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,)"
                       R"( "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(logicalDpi)
                   .toUtf8());
  config.close();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(extra);
  environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
  const bool finished = child.waitForFinished(120000);
  return {finished, child.exitCode(), QString::fromUtf8(child.readAll())};
}

}  // namespace avimor::test
