#include "ui/help/user_guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/paths/environment.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

constexpr char kGuideResources[] = ":/help";
constexpr char kGuideFirstPage[] = "index.html";

// Writes every page of the built-in guide under `folder`, replacing older copies so that the pages
// always match the program.
bool WriteGuide(const QDir& folder) {
  if (!folder.mkpath(".")) {
    return false;
  }
  QDirIterator pages(kGuideResources, QDir::Files);
  while (pages.hasNext()) {
    const QString page = pages.next();
    const QString copy = folder.filePath(QFileInfo(page).fileName());
    QFile::remove(copy);
    if (!QFile::copy(page, copy)) {
      return false;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  return true;
}

}  // namespace

HelpFile FindHelpFile(const QString& cacheFolder) {
  for (const QString& folder : {QDir::currentPath(), QCoreApplication::applicationDirPath()}) {
    const QFileInfo helpFile(QDir(folder).filePath(kHelpFileName));
    if (helpFile.isFile()) {
      return {helpFile.absoluteFilePath(), true};
    }
  }
  const QDir folder(cacheFolder);
  return {folder.absoluteFilePath(kGuideFirstPage), WriteGuide(folder)};
}

QString HelpFileError(const QString& path) {
  return QCoreApplication::translate("Help", "Unable to open the help file %1").arg(path);
}

QString DefaultHelpCacheFolder() {
  const std::filesystem::path cache =
      platform::OrRootFolder(platform::EnvironmentFolders::Current().cacheHome);
  return FromUtf8((cache / "avimor" / "help").string());
}

}  // namespace avimor::ui
