#include "ui/main/size_binding.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QtConcurrent/QtConcurrentRun>

#include "core/catalogue/available_scan.h"
#include "resources/resource_ids.h"
#include "ui/main/main_frame.h"
#include "ui/qt_text.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::ui {

using namespace resources;

SizeBinding::SizeBinding(QObject& owner, CMainFrame& frame, CExtentListBox& available,
                         CExtentListBox& mothballed, const platform::DriveMap& drives,
                         const Settings& settings)
    : QObject(&owner),
      m_Frame(frame),
      m_Available(available),
      m_Mothballed(mothballed),
      m_Drives(drives),
      m_Settings(settings),
      m_Pane(new QLabel(frame.statusBar())) {
  m_Pane->setObjectName("sizePane");
  m_Pane->setAccessibleName(tr("Size of the selected aircraft"));
  frame.statusBar()->addPermanentWidget(m_Pane);
  // The pane sits in the frame's status bar but goes with the view that owns this binding.
  connect(this, &QObject::destroyed, m_Pane, [pane = m_Pane] { delete pane; });

  // One measuring for each burst of list changes (a refill adds every entry one by one).
  m_Due.setSingleShot(true);
  m_Due.setInterval(0);
  connect(&m_Due, &QTimer::timeout, this, &SizeBinding::Measure);
  connect(&m_Job, &QFutureWatcher<Measured>::finished, this, &SizeBinding::OnMeasured);
  for (CExtentListBox* list : {&m_Available, &m_Mothballed}) {
    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, &m_Due, qOverload<>(&QTimer::start));
    connect(model, &QAbstractItemModel::rowsRemoved, &m_Due, qOverload<>(&QTimer::start));
    connect(model, &QAbstractItemModel::modelReset, &m_Due, qOverload<>(&QTimer::start));
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
      if (list->Selection() >= 0) {
        Want();
      }
      ShowSelected();
    });
  }
  // Refresh measures everything again, also what changed too deep for the cache to notice.
  connect(frame.Command(ID_VIEW_REFRESH), &QAction::triggered, this, [this] {
    m_Cache->Clear();
    m_Due.start();
  });
  connect(frame.Command(ID_VIEW_SHOWSIZES), &QAction::toggled, this, [this](bool shown) {
    if (shown) {
      Want();
    }
    ShowInLists();
  });
}

SizeBinding::~SizeBinding() {
  m_Stop.request_stop();
  m_Job.waitForFinished();
}

bool SizeBinding::Measuring() const {
  return m_Due.isActive() || m_Job.isRunning();
}

void SizeBinding::Want() {
  if (!m_Wanted) {
    m_Wanted = true;
    m_Due.start();
  }
}

void SizeBinding::Measure() {
  if (!m_Wanted) {
    return;
  }
  if (m_Job.isRunning()) {
    m_Again = true;
    return;
  }
  m_Again = false;
  m_Job.setFuture(QtConcurrent::run([drives = m_Drives, sim = m_Settings.m_Cur, csl = m_Settings.m_ShowCsl,
                                     cache = m_Cache, stop = m_Stop.get_token()] {
    return Measured{MeasureAircraftFolders(drives, sim, csl, *cache, stop),
                    MeasureArchives(drives.ToHost(sim.m_ArchiveFolder), *cache, stop)};
  }));
  ShowSelected();
}

void SizeBinding::OnMeasured() {
  if (m_Again) {
    Measure();
    return;
  }
  m_Measured = m_Job.result();
  m_HaveMeasured = true;
  ShowSelected();
  // With the sizes not shown the items already show their entries alone: they are added so, and
  // turning Show Sizes off puts them back.
  if (m_Frame.Command(ID_VIEW_SHOWSIZES)->isChecked()) {
    ShowInLists();
  }
}

std::vector<const SizedAircraft*> SizeBinding::RowAircraft(const CExtentListBox& list) const {
  if (!m_HaveMeasured || Measuring()) {
    return {};
  }
  const bool available = &list == &m_Available;
  std::vector<std::string> titles;
  titles.reserve(static_cast<std::size_t>(list.count()));
  for (int row = 0; row < list.count(); ++row) {
    titles.push_back(available ? StripMultiPrefix(list.Text(row), m_Settings.m_ShowMultiple)
                               : list.Text(row));
  }
  return AircraftOfRows(available ? m_Measured.folders : m_Measured.archives, titles);
}

QString SizeBinding::SizeText(const std::vector<const SizedAircraft*>& rows, int row) {
  const SizedAircraft* aircraft =
      row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[row] : nullptr;
  return aircraft != nullptr ? FromUtf8(AircraftSizeText(aircraft->size)) : QString();
}

void SizeBinding::ShowSelected() {
  const bool available = m_Available.Selection() >= 0;
  const CExtentListBox& list = available ? m_Available : m_Mothballed;
  const int entry = list.Selection();
  if (entry < 0) {
    m_Pane->clear();
    return;
  }
  const QString size = SizeText(RowAircraft(list), entry);
  if (size.isEmpty()) {
    m_Pane->setText(Measuring() ? tr("Measuring...") : QString());
  } else {
    m_Pane->setText(available ? tr("%1 on disk").arg(size) : tr("Archive %1").arg(size));
  }
}

void SizeBinding::ShowInLists() {
  ShowInList(m_Available);
  ShowInList(m_Mothballed);
}

void SizeBinding::ShowInList(CExtentListBox& list) {
  const bool shown = m_Frame.Command(ID_VIEW_SHOWSIZES)->isChecked();
  const std::vector<const SizedAircraft*> rows =
      shown ? RowAircraft(list) : std::vector<const SizedAircraft*>();
  for (int row = 0; row < list.count(); ++row) {
    const QString size = SizeText(rows, row);
    list.SetSideText(row, size);
    list.item(row)->setToolTip(size.isEmpty() ? QString() : list.item(row)->text() + "   (" + size + ")");
  }
  if (shown) {
    list.FitShownTexts();
  } else {
    list.FitEntries();
  }
}

}  // namespace avimor::ui
