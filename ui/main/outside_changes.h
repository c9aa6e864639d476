// Follows the changes made outside Avimor to the folders the lists come from: an aircraft folder
// unzipped or copied in by hand, a folder deleted or renamed, an archive copied in or removed, an
// aircraft.cfg edited. The folders are watched through one inotify instance (platform/watch), a
// file through the folder it is in; when the kernel's queue overflows, the changes count as one and
// the watch is armed anew. A burst of changes (an unzip of hundreds of files) is waited out until
// the folders are quiet, and then reported once. While a command runs
// the changes are only noted, and reported once after it ends: a modal dialog or a progress dialog
// processes events, and the lists must not change under the work the command does on them.
#pragma once

#include <QFuture>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "core/catalogue/watched_paths.h"
#include "platform/watch/folder_watch.h"

namespace avimor::ui {

class OutsideChanges : public QObject {
  Q_OBJECT

 public:
  // `paths` says what to watch; it is asked again each time a burst is over, so that an archive
  // folder made by the first Mothball and a new aircraft folder are watched from then on, and when
  // a command ends with other `roots` than those watched (a simulator switch, new folders in
  // Preferences).
  OutsideChanges(QObject* parent, std::function<WatchedPaths()> paths, std::function<std::string()> roots);
  ~OutsideChanges() override;

  // Held while a command runs; holds may nest.
  class Hold {
   public:
    explicit Hold(OutsideChanges& changes);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    OutsideChanges& m_Changes;
  };

  // How long the folders must stay quiet before a burst counts as over.
  void SetQuietTime(std::chrono::milliseconds time);
  // True while a burst is being waited out or waits for the command to end.
  bool Due() const;
  // The folders and files watched now, once the arming under way has ended.
  QStringList Watched() const;

 signals:
  // A burst of changes is over and no command runs: the lists are to follow it.
  void Settled();

 private:
  void OnReadable();
  void OnChange();
  void OnQuiet();
  void Release();
  enum class Arming { kAtOnce, kInBackground };
  // Watches what `m_Paths` gives now, and nothing else. In the background, the folders (the
  // aircraft and the archive folder) are watched at once and the subfolders away from the window's
  // thread: twenty thousand watches would keep a new window from answering for a tenth of a second.
  void Rearm(Arming arming);
  // Watches what is wanted, in order, and ends the watch of the rest.
  void Arm(const WatchedPaths& paths);
  // False when the path exists but the kernel refuses to watch it.
  bool TryToWatch(const std::filesystem::path& path);
  void FinishArming() const;

  std::function<WatchedPaths()> m_Paths;
  std::function<std::string()> m_Roots;
  std::string m_ArmedRoots;  // what m_Roots said when the watch was last armed
  // Nothing when the kernel gave no inotify instance: the lists are then only read again on request.
  std::unique_ptr<platform::FolderWatch> m_Watch;
  std::unique_ptr<QSocketNotifier> m_Readable;
  // The arming under way in the background; only one at a time, so m_Refused has one user.
  mutable QFuture<void> m_Arming;
  std::atomic<bool> m_Stop = false;
  QTimer m_Quiet;
  // Paths that exist but could not be watched (the kernel's limit of watches reached).
  std::unordered_set<std::string> m_Refused;
  int m_Holds = 0;
  bool m_Noted = false;
  // The kernel dropped changes: the next arming starts from nothing.
  bool m_Overflowed = false;
};

}  // namespace avimor::ui
