// The progress of a long archive command: a modal dialog fed by the zip kit's progress reports.
#pragma once

#include <QProgressDialog>
#include <QString>

#include "platform/zip/zip.h"

namespace avimor::ui {

// Shown while the object lives (after a short delay, so quick commands never flash it). It is
// application modal and has no Cancel button: the command runs to its end, and nothing else can
// be started meanwhile.
class ArchiveProgress {
 public:
  ArchiveProgress(QWidget* parent, platform::ZipArchive& zip, const QString& label);
  ~ArchiveProgress();
  ArchiveProgress(const ArchiveProgress&) = delete;
  ArchiveProgress& operator=(const ArchiveProgress&) = delete;

  const QProgressDialog& dialog() const { return dialog_; }

 private:
  QProgressDialog dialog_;
  platform::ZipArchive& zip_;
};

}  // namespace avimor::ui
