// The progress of Mothball and Roll Out: a modal dialog with one bar over the whole command and
// the step it is at, and a Cancel button that stops the command while it can still leave
// everything as it was (it is disabled once the deletion or the move into place has begun).
#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

#include "core/parking/parking_progress.h"

class QPushButton;

namespace avimor::ui {

// Shown while the object lives (once the command has run a short while and reports its progress,
// so quick commands never flash it). It is application modal: nothing else can be started
// meanwhile. It never shows itself over a message the command shows.
class ArchiveProgress : public ParkingProgress {
 public:
  explicit ArchiveProgress(QWidget* parent);
  ~ArchiveProgress() override;
  ArchiveProgress(const ArchiveProgress&) = delete;
  ArchiveProgress& operator=(const ArchiveProgress&) = delete;

  void StepBegun(ParkingStep step) override;
  void ShareDone(double share) override;
  bool StopRequested() override;

  QProgressDialog& dialog() const;
  QPushButton& CancelButton() const { return *cancel_; }
  // What the dialog says while the step runs.
  static QString StepText(ParkingStep step);
  // How long a command runs before its dialog shows, for the dialogs made from now on; gives the
  // delay that held before. Tests that act while the dialog is up (and the window processes
  // events under it) show it at once.
  static int SetShowDelay(int milliseconds);

 private:
  // Shows the dialog once the delay has passed.
  void ShowOnceDue();

  class Dialog;
  Dialog* dialog_;
  QPushButton* cancel_;
  QElapsedTimer running_;
  int showAfterMs_;
};

}  // namespace avimor::ui
