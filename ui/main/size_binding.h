// The sizes of the main view's aircraft: the selected one's in the status bar, and every one's in
// the lists while View, "Show Sizes" is checked. They are measured away from the window's thread
// whenever the lists change, through a cache that keeps what has not changed since, from the first
// time a size is to be shown on: measuring reads every folder and archive again, which the
// window's start does not wait for.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <memory>
#include <stop_token>
#include <vector>

#include "core/settings/settings.h"
#include "core/sizes/aircraft_sizes.h"
#include "platform/paths/paths.h"

class QLabel;

namespace avimor::ui {

class CExtentListBox;
class CMainFrame;

class SizeBinding : public QObject {
  Q_OBJECT

 public:
  // Lives as long as `owner`, which holds the lists, the drives and the settings.
  SizeBinding(QObject& owner, CMainFrame& frame, CExtentListBox& available, CExtentListBox& mothballed,
              const platform::DriveMap& drives, const Settings& settings);
  ~SizeBinding() override;

  const QLabel& Pane() const { return *m_Pane; }
  // True while a measuring runs or is due.
  bool Measuring() const;

 private:
  struct Measured {
    std::vector<SizedAircraft> folders;
    std::vector<SizedAircraft> archives;
  };

  // A size is to be shown from now on: measuring begins if it has not.
  void Want();
  void Measure();
  void OnMeasured();
  void ShowSelected();
  void ShowInLists();
  void ShowInList(CExtentListBox& list);
  // The folder or archive behind each row of the list; none while it is not measured.
  std::vector<const SizedAircraft*> RowAircraft(const CExtentListBox& list) const;
  // The size text of a row; empty when nothing measured stands behind it.
  static QString SizeText(const std::vector<const SizedAircraft*>& rows, int row);

  CMainFrame& m_Frame;
  CExtentListBox& m_Available;
  CExtentListBox& m_Mothballed;
  const platform::DriveMap& m_Drives;
  const Settings& m_Settings;
  QLabel* m_Pane;
  std::shared_ptr<SizeCache> m_Cache = std::make_shared<SizeCache>();
  QTimer m_Due;
  QFutureWatcher<Measured> m_Job;
  // Requested when the binding goes: a measuring under way ends at its next folder or archive.
  std::stop_source m_Stop;
  bool m_Wanted = false;
  bool m_Again = false;
  bool m_HaveMeasured = false;
  Measured m_Measured;
};

}  // namespace avimor::ui
