#include "ui/dialogs/check/check_report_dialog.h"

#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/check/aircraft_check.h"
#include "ui/qt_text.h"

namespace avimor::ui {

CheckReportDialog::CheckReportDialog(QWidget* parent, const std::vector<Finding>& findings)
    : QDialog(parent), m_Findings(new QTreeWidget(this)) {
  setObjectName("checkReport");
  setWindowTitle(tr("Check Aircraft"));
  auto* layout = new QVBoxLayout(this);

  auto* summary = new QLabel(this);
  summary->setObjectName("checkSummary");
  if (findings.empty()) {
    summary->setText(tr("Nothing was found that would trouble the simulator or Avimor."));
  } else if (findings.size() == 1) {
    summary->setText(tr("1 thing would trouble the simulator or Avimor:"));
  } else {
    summary->setText(tr("%1 things would trouble the simulator or Avimor:").arg(findings.size()));
  }
  summary->setWordWrap(true);
  layout->addWidget(summary);

  m_Findings->setObjectName("checkFindings");
  m_Findings->setAccessibleName(tr("Findings"));
  m_Findings->setRootIsDecorated(false);
  m_Findings->setWordWrap(true);
  m_Findings->setHeaderLabels({tr("Finding"), tr("Aircraft"), tr("What to do")});
  for (const Finding& finding : findings) {
    auto* row = new QTreeWidgetItem(m_Findings, {FromUtf8(FindingKindCaption(finding.kind)),
                                                 DisplayText(finding.aircraft), DisplayText(finding.advice)});
    row->setToolTip(2, row->text(2));
  }
  m_Findings->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_Findings->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  m_Findings->setVisible(!findings.empty());
  layout->addWidget(m_Findings, 1);

  // The selected finding's advice in full: the list's column is often too narrow for it.
  auto* advice = new QLabel(this);
  advice->setObjectName("checkAdvice");
  advice->setWordWrap(true);
  advice->setTextInteractionFlags(Qt::TextSelectableByMouse);
  advice->setMinimumHeight(advice->fontMetrics().lineSpacing() * 3);
  advice->setVisible(!findings.empty());
  layout->addWidget(advice);
  connect(m_Findings, &QTreeWidget::currentItemChanged, advice, [advice](QTreeWidgetItem* current) {
    advice->setText(current != nullptr ? current->text(1) + ": " + current->text(2) : QString());
  });
  if (!findings.empty()) {
    m_Findings->setCurrentItem(m_Findings->topLevelItem(0));
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(findings.empty() ? sizeHint() : QSize(760, 360));
}

std::vector<Finding> RunAircraftCheck(QWidget* parent, const platform::DriveMap& drives,
                                      const SimPaths& sim) {
  QProgressDialog busy(QObject::tr("Checking the aircraft and archives..."), QString(), 0, 0, parent);
  busy.setObjectName("checkProgress");
  busy.setWindowTitle(QObject::tr("Check Aircraft"));
  busy.setWindowModality(Qt::ApplicationModal);
  // Shown at once and modal: nothing else may start while the check reads the folders.
  busy.setMinimumDuration(0);
  QFutureWatcher<std::vector<Finding>> watcher;
  QObject::connect(&watcher, &QFutureWatcher<std::vector<Finding>>::finished, &busy,
                   &QProgressDialog::cancel);
  watcher.setFuture(QtConcurrent::run([drives, sim] { return CheckAircraft(drives, sim); }));
  busy.exec();
  watcher.waitForFinished();
  return watcher.result();
}

void OnToolsCheckAircraft(QWidget* parent, const platform::DriveMap& drives, const SimPaths& sim) {
  CheckReportDialog report(parent, RunAircraftCheck(parent, drives, sim));
  report.exec();
}

}  // namespace avimor::ui
