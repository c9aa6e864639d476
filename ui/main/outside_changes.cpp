#include "ui/main/outside_changes.h"

#include <QFile>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <system_error>

namespace avimor::ui {
namespace {

Q_LOGGING_CATEGORY(outsideLog, "avimor.outside")

constexpr std::chrono::milliseconds kQuietTime{300};

std::unique_ptr<platform::FolderWatch> MakeWatch() {
  try {
    return std::make_unique<platform::FolderWatch>();
  } catch (const std::system_error& error) {
    qCWarning(outsideLog) << "Changes made outside Avimor are not followed:" << error.what();
    return nullptr;
  }
}

}  // namespace

OutsideChanges::OutsideChanges(QObject* parent, std::function<WatchedPaths()> paths,
                               std::function<std::string()> roots)
    : QObject(parent), m_Paths(std::move(paths)), m_Roots(std::move(roots)), m_Watch(MakeWatch()) {
  setObjectName("outsideChanges");
  m_Quiet.setSingleShot(true);
  m_Quiet.setInterval(kQuietTime);
  connect(&m_Quiet, &QTimer::timeout, this, &OutsideChanges::OnQuiet);
  if (m_Watch) {
    m_Readable = std::make_unique<QSocketNotifier>(m_Watch->Descriptor(), QSocketNotifier::Read);
    connect(m_Readable.get(), &QSocketNotifier::activated, this, &OutsideChanges::OnReadable);
  }
}

OutsideChanges::~OutsideChanges() {
  m_Stop = true;
  FinishArming();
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
  FinishArming();
  QStringList watched;
  if (m_Watch) {
    for (const std::filesystem::path& path : m_Watch->Watched()) {
      watched.append(QFile::decodeName(QByteArray::fromStdString(path.native())));
    }
  }
  return watched;
}

void OutsideChanges::OnReadable() {
  const platform::FolderWatch::Changes changes = m_Watch->Read();
  m_Overflowed = m_Overflowed || changes.overflowed;
  if (changes.any) {
    OnChange();
  }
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
  // Watched before the lists are read again, so that a change made while they are read is seen:
  // a folder made in the burst is watched before its files are looked for.
  Rearm(Arming::kAtOnce);
  emit Settled();
}

void OutsideChanges::Release() {
  if (--m_Holds > 0) {
    return;
  }
  // What a command changed inside the watched folders comes as changes and is followed when the
  // burst is over; only other folders to watch need the watch armed anew now.
  if (m_Roots() != m_ArmedRoots) {
    Rearm(Arming::kInBackground);
  }
  if (m_Noted) {
    m_Noted = false;
    m_Quiet.start();
  }
}

void OutsideChanges::Rearm(Arming arming) {
  m_ArmedRoots = m_Roots();
  if (!m_Watch) {
    return;
  }
  FinishArming();
  WatchedPaths paths = m_Paths();
  // After an overflow a path deleted and made again may still be taken for watched.
  if (std::exchange(m_Overflowed, false)) {
    m_Watch->Clear();
  }
  if (arming == Arming::kAtOnce) {
    Arm(paths);
    return;
  }
  // What comes into the two folders is seen from now on.
  for (const std::filesystem::path& folder : paths.folders) {
    if (!m_Refused.contains(folder.native())) {
      static_cast<void>(TryToWatch(folder));
    }
  }
  m_Arming = QtConcurrent::run([this, paths = std::move(paths)] { Arm(paths); });
}

void OutsideChanges::Arm(const WatchedPaths& paths) {
  // Only a path refused again stays refused: one no longer wanted may be tried when it is wanted
  // again.
  std::unordered_set<std::string> refused;
  const auto watch = [&](const std::filesystem::path& path) {
    if (m_Refused.contains(path.native()) || !TryToWatch(path)) {
      refused.insert(path.native());
    }
  };
  m_Watch->BeginRound();
  for (const std::filesystem::path& folder : paths.folders) {
    watch(folder);
  }
  for (const std::string& name : paths.subfolders) {
    if (m_Stop) {
      return;
    }
    watch(paths.within / name);
  }
  for (const std::filesystem::path& folder : paths.rootSubfolders) {
    if (m_Stop) {
      return;
    }
    watch(folder);
  }
  for (const std::filesystem::path& file : paths.files) {
    watch(file);
  }
  m_Watch->EndRound();
  m_Refused = std::move(refused);
}

bool OutsideChanges::TryToWatch(const std::filesystem::path& path) {
  // A path the kernel refuses (its limit of watches reached) is left out and not asked for again at
  // each command; the paths before it, the two folders first, are still watched. One that went away
  // meanwhile is no longer listed next time; if it comes back, it is tried.
  return m_Watch->Add(path) || errno == ENOENT || errno == ENOTDIR;
}

void OutsideChanges::FinishArming() const {
  m_Arming.waitForFinished();
}

}  // namespace avimor::ui
