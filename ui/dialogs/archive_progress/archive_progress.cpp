#include "ui/dialogs/archive_progress/archive_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

#include <limits>

namespace avimor::ui {
namespace {

constexpr int kSteps = 1000;

int g_showAfterMs = 400;

// QProgressDialog shows itself from a timer once its minimum duration has passed. The work blocks
// the window, so that timer only fires inside another event loop, and the one that runs while the
// work waits is a message box's: the modal dialog then shows over the message and takes its input,
// and neither can be closed. The dialog is therefore never left to show itself.
constexpr int kNeverByItself = std::numeric_limits<int>::max();

}  // namespace

int ArchiveProgress::SetShowDelay(int milliseconds) {
  const int before = g_showAfterMs;
  g_showAfterMs = milliseconds;
  return before;
}

// Once stopping is no longer possible, neither the close box nor Escape may stop or hide it.
class ArchiveProgress::Dialog : public QProgressDialog {
 public:
  explicit Dialog(QWidget* parent) : QProgressDialog(parent) {}
  void SetStoppable(bool stoppable) { stoppable_ = stoppable; }
  // Shown as after the minimum duration: from now on each new value repaints it.
  void ShowNow() { forceShow(); }

  void reject() override {
    if (stoppable_) {
      cancel();
    }
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (stoppable_) {
      QProgressDialog::closeEvent(event);
    } else {
      event->ignore();
    }
  }

 private:
  bool stoppable_ = true;
};

ArchiveProgress::ArchiveProgress(QWidget* parent) : dialog_(new Dialog(parent)), showAfterMs_(g_showAfterMs) {
  dialog_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
  dialog_->setWindowTitle(QStringLiteral("Avimor"));
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setRange(0, kSteps);
  cancel_ = new QPushButton(QCoreApplication::translate("ArchiveProgress", "Cancel"));
  cancel_->setObjectName("ArchiveProgressCancel");
  cancel_->setAccessibleName(cancel_->text());
  dialog_->setCancelButton(cancel_);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(kNeverByItself);
  dialog_->setAccessibleName(QCoreApplication::translate("ArchiveProgress", "Progress"));
  // Until the first step begins (a refusal may come before it), the dialog still says something.
  dialog_->setLabelText(QCoreApplication::translate("ArchiveProgress", "Getting ready..."));
  dialog_->setValue(0);
  running_.start();
}

ArchiveProgress::~ArchiveProgress() {
  delete dialog_;
}

QProgressDialog& ArchiveProgress::dialog() const {
  return *dialog_;
}

QString ArchiveProgress::StepText(ParkingStep step) {
  const auto tr = [](const char* text) { return QCoreApplication::translate("ArchiveProgress", text); };
  switch (step) {
    case ParkingStep::kPacking:
      return tr("Packing the aircraft into its archive...");
    case ParkingStep::kCheckingArchive:
      return tr("Checking the archive...");
    case ParkingStep::kDeletingFolder:
      return tr("Deleting the aircraft folder...");
    case ParkingStep::kUnpacking:
      return tr("Unpacking the archive...");
    case ParkingStep::kCheckingUnpacked:
      return tr("Checking the unpacked aircraft...");
    case ParkingStep::kMovingIntoPlace:
      return tr("Moving the aircraft into place...");
  }
  return {};
}

void ArchiveProgress::StepBegun(ParkingStep step) {
  const bool stoppable = CanStopDuring(step);
  dialog_->SetStoppable(stoppable);
  cancel_->setEnabled(stoppable);
  dialog_->setLabelText(StepText(step));
  ShowOnceDue();
}

void ArchiveProgress::ShareDone(double share) {
  // A modal progress dialog processes events when its value changes, so the window repaints
  // while the user's input stays blocked. After a stop it shows nothing more.
  if (!dialog_->wasCanceled()) {
    ShowOnceDue();
    dialog_->setValue(static_cast<int>(share * kSteps));
  }
}

// Called only as the work reports its progress, never while it waits for a message to be
// answered: a message shown meanwhile stands over this dialog (it is the active modal window the
// message boxes take as their owner) or, before the dialog shows, alone.
void ArchiveProgress::ShowOnceDue() {
  if (!dialog_->isVisible() && !dialog_->wasCanceled() && running_.elapsed() >= showAfterMs_) {
    dialog_->ShowNow();
  }
}

bool ArchiveProgress::StopRequested() {
  return dialog_->wasCanceled();
}

}  // namespace avimor::ui
