// Tools, "Check Aircraft...": the check runs away from the window's thread while a busy dialog
// shows, then its findings are listed, each with the aircraft it concerns and what to do.
#pragma once

#include <QDialog>

#include <vector>

#include "core/check/finding.h"
#include "core/settings/settings.h"
#include "platform/paths/paths.h"

class QTreeWidget;

namespace avimor::ui {

class CheckReportDialog : public QDialog {
  Q_OBJECT

 public:
  CheckReportDialog(QWidget* parent, const std::vector<Finding>& findings);

  QTreeWidget& Findings() const { return *m_Findings; }

 private:
  QTreeWidget* m_Findings;
};

// Checks the simulator's folders with a busy dialog showing, and gives the findings.
std::vector<Finding> RunAircraftCheck(QWidget* parent, const platform::DriveMap& drives, const SimPaths& sim);

// The whole command: the check, then its report.
void OnToolsCheckAircraft(QWidget* parent, const platform::DriveMap& drives, const SimPaths& sim);

}  // namespace avimor::ui
