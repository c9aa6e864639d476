#include "ui/dialogs/archive_progress/archive_progress.h"

namespace avimor::ui {
namespace {

constexpr int kSteps = 1000;

}  // namespace

ArchiveProgress::ArchiveProgress(QWidget* parent, platform::ZipArchive& zip, const QString& label)
    : dialog_(label, QString(), 0, kSteps, parent), zip_(zip) {
  dialog_.setWindowTitle(QStringLiteral("Avimor"));
  dialog_.setWindowModality(Qt::ApplicationModal);
  dialog_.setCancelButton(nullptr);
  dialog_.setAutoClose(false);
  dialog_.setAutoReset(false);
  dialog_.setMinimumDuration(400);
  dialog_.setValue(0);
  // A modal progress dialog processes events when its value changes, so the window repaints
  // while the user's input stays blocked.
  zip_.SetProgress([this](double share) { dialog_.setValue(static_cast<int>(share * kSteps)); });
}

ArchiveProgress::~ArchiveProgress() {
  zip_.SetProgress({});
  dialog_.reset();
}

}  // namespace avimor::ui
