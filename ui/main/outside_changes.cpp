#include "ui/main/outside_changes.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace avimor::ui {
namespace {

constexpr std::chrono::milliseconds kQuietTime{300};
// Each watcher costs one inotify instance (128 per user by default), so they are not made small:
// 10,000 aircraft with their aircraft.cfg and 5,000 archives take 25.
constexpr qsizetype kPathsPerWatcher = 1000;

qsizetype PathCount(const QFileSystemWatcher& watcher) {
  return watcher.directories().size() + watcher.files().size();
}

QStringList PathTexts(const std::vector<std::filesystem::path>& paths) {
  QStringList texts;
  for (const std::filesystem::path& path : paths) {
    texts.append(QFile::decodeName(QByteArray::fromStdString(path.native())));
  }
  return texts;
}

}  // namespace

OutsideChanges::OutsideChanges(QObject* parent, std::function<WatchedPaths()> paths,
                               std::function<std::string()> roots)
    : QObject(parent), m_Paths(std::move(paths)), m_Roots(std::move(roots)) {
  setObjectName("outsideChanges");
  m_Quiet.setSingleShot(true);
  m_Quiet.setInterval(kQuietTime);
  connect(&m_Quiet, &QTimer::timeout, this, &OutsideChanges::OnQuiet);
}

OutsideChanges::Hold::Hold(OutsideChanges& changes) : m_Changes(changes) {
  ++m_Changes.m_Holds;
}

OutsideChanges::Hold::~Hold() {
  m_Changes.Release();
}

void OutsideChanges::SetQuietTime(std::chrono::milliseconds time) {
  m_Quiet.setInterval(time);
}

bool OutsideChanges::Due() const {
  return m_Quiet.isActive() || m_Noted;
}

QStringList OutsideChanges::Watched() const {
  QStringList watched;
  for (const auto& watcher : m_Watchers) {
    watched += watcher->directories() + watcher->files();
  }
  return watched;
}

void OutsideChanges::OnChange() {
  if (m_Holds > 0) {
    m_Noted = true;
    return;
  }
  // Each change of a burst starts the wait again.
  m_Quiet.start();
}

void OutsideChanges::OnQuiet() {
  if (m_Holds > 0) {
    m_Noted = true;
    return;
  }
  // Watched before the lists are read again, so that a change made while they are read is seen.
  Rearm();
  emit Settled();
}

void OutsideChanges::Release() {
  if (--m_Holds > 0) {
    return;
  }
  // What a command changed inside the watched folders comes as changes and is followed when the
  // burst is over; only other folders to watch need the watch armed anew now.
  if (m_Roots() != m_ArmedRoots) {
    Rearm();
  }
  if (m_Noted) {
    m_Noted = false;
    m_Quiet.start();
  }
}

void OutsideChanges::Rearm() {
  m_ArmedRoots = m_Roots();
  const WatchedPaths paths = m_Paths();
  const QStringList wanted = PathTexts(paths.folders) + PathTexts(paths.files);
  const QSet<QString> wantedSet(wanted.begin(), wanted.end());
  for (const auto& watcher : m_Watchers) {
    QStringList gone;
    for (const QString& path : watcher->directories() + watcher->files()) {
      if (!wantedSet.contains(path)) {
        gone.append(path);
      }
    }
    if (!gone.isEmpty()) {
      watcher->removePaths(gone);
    }
  }
  // A path no longer wanted may be tried again when it is wanted again.
  m_Refused.intersect(wantedSet);
  const QStringList watched = Watched();
  const QSet<QString> watchedSet(watched.begin(), watched.end());
  QStringList added;
  for (const QString& path : wanted) {
    if (!watchedSet.contains(path) && !m_Refused.contains(path)) {
      added.append(path);
    }
  }
  // A path the kernel refuses (its limit of watches reached) is left out and not asked for again at
  // each command; the paths before it, the two folders first, are still watched.
  if (!added.isEmpty()) {
    for (const QString& refused : Watch(added)) {
      // One that went away meanwhile is no longer listed next time; if it comes back, it is tried.
      if (QFileInfo::exists(refused)) {
        m_Refused.insert(refused);
      }
    }
  }
}

QStringList OutsideChanges::Watch(const QStringList& paths) {
  QStringList refused;
  qsizetype next = 0;
  for (std::size_t i = 0; next < paths.size(); ++i) {
    if (i == m_Watchers.size()) {
      auto& watcher = m_Watchers.emplace_back(std::make_unique<QFileSystemWatcher>());
      connect(watcher.get(), &QFileSystemWatcher::directoryChanged, this, &OutsideChanges::OnChange);
      connect(watcher.get(), &QFileSystemWatcher::fileChanged, this, &OutsideChanges::OnChange);
    }
    QFileSystemWatcher& watcher = *m_Watchers[i];
    const qsizetype room = kPathsPerWatcher - PathCount(watcher);
    if (room <= 0) {
      continue;
    }
    const QStringList part = paths.mid(next, room);
    next += part.size();
    refused += watcher.addPaths(part);
  }
  return refused;
}

}  // namespace avimor::ui
