/*
 * Builds the main form from its dialog template, connects the frame's commands to their handlers
 * and keeps menu and button states in step with the settings record. The constructor prepares
 * widgets and connections only; the settings are loaded later, in OnInitialUpdate. Each bound
 * command goes through Command, which runs its handler and then sets the enabled states anew from
 * the settings. The destructor passes the settings on to be stored for the user.
 */
#include "ui/avimor_view.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QScreen>

#include "core/host_folders.h"
#include "core/settings_store.h"
#include "core/simulators.h"
#include "resources/resource_ids.h"
#include "ui/command_boundary.h"
#include "ui/dialog_builder.h"
#include "ui/main_frame.h"
#include "ui/picture_control.h"
#include "ui/user_guide.h"

namespace avimor::ui {
namespace {

using namespace resources;

// Stands in for m_OpenUrl when the services bring no function of their own.
bool OpenWithDesktop(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace

// Members are initialised in the order the header declares them, and two depend on it: m_Messages
// may refer to m_OwnMessages, and m_Machine's path comes from m_Drives. A message sink passed in
// is kept by reference, so it must outlive the view.
CAvimorView::CAvimorView(CMainFrame& frame, const ViewServices& services)
    : m_Frame(frame),
      m_OwnMessages(&frame),
      m_Messages(services.messages != nullptr ? *services.messages : m_OwnMessages),
      m_OpenUrl(services.openUrl ? services.openUrl : OpenWithDesktop),
      m_Drives(platform::DriveMap::FromEnvironment()),
      m_Machine(m_Drives.Prefix() / "system.reg"),
      m_User(platform::UserRegistry::DefaultFile()) {
  setObjectName("AFX_IDW_PANE_FIRST");
  setFrameShape(QFrame::NoFrame);
  // The form keeps its template size; a smaller window scrolls over it instead of squeezing it.
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContextMenuPolicy(Qt::PreventContextMenu);
  m_Settings.m_TempFolder = TempFolder(m_Drives);

  m_Form = new QWidget;
  m_Form->setObjectName("IDD_AVIMOR_FORM");
  BuildDialog(MainFormTemplate(), *m_Form, DialogUnits::ForScreen(screen()));
  // The scroll area takes ownership of the form here, so the destructor doesn't delete it.
  setWidget(m_Form);
  // Needs the finished form, because the controls are looked up among its children.
  BindControls();
  BindCommands();
}

// The body runs before the members are destroyed, so the settings and the registry are both still
// usable here.
CAvimorView::~CAvimorView() {
  SaveCurrentSim(m_Settings, m_User);
}

QSize CAvimorView::sizeHint() const {
  return m_Form->size() + QSize(2 * frameWidth(), 2 * frameWidth());
}

void CAvimorView::BindControls() {
  m_Mothball = FindControl<QPushButton>(*m_Form, IDC_BUTTON_MOTHBALL);
  m_RollOut = FindControl<QPushButton>(*m_Form, IDC_BUTTON_ROLLOUT);
  m_Edit = FindControl<QPushButton>(*m_Form, IDC_BUTTON_EDIT);
  m_Panels = FindControl<QPushButton>(*m_Form, IDC_PANELS);
  m_AcftPicture = FindControl<PictureControl>(*m_Form, IDC_ACFT_PICTURE);
  m_PanelPicture = FindControl<PictureControl>(*m_Form, IDC_PANEL_PICTURE);
}

void CAvimorView::BindCommands() {
  // The handler is copied into the connection, since the parameter is gone once bind returns.
  // Naming this as the context ends the connection along with the view.
  const auto bind = [this](int id, std::function<void()> handler) {
    connect(m_Frame.Command(id), &QAction::triggered, this, [this, handler] { Command(handler); });
  };
  for (const SimId sim : kAllSims) {
    bind(GetSimInfo(sim).viewCommand, [this, sim] { OnViewSim(sim); });
  }
  bind(ID_VIEW_REFRESH, [this] { OnViewRefresh(); });
  bind(ID_VIEW_SHOWMULTIPLE, [this] { OnViewShowMultiple(); });
  bind(ID_VIEW_SHOWCSL, [this] { OnViewShowCsl(); });
  bind(ID_HELP_TOPICS, [this] { OnHelpTopics(); });
  connect(&m_Frame, &CMainFrame::UpdateCommandUi, this, &CAvimorView::OnUpdateCommandUi);
}

// The refresh comes second because a handler may change the settings that the enabled states are
// read from.
void CAvimorView::Command(const std::function<void()>& handler) {
  RunCommand(m_Messages, handler);
  OnUpdateCommandUi();
}

void CAvimorView::OnInitialUpdate() {
  if (m_Started) {
    return;
  }
  // Set before loading starts, so that a call arriving while the loading still runs also returns
  // at once.
  m_Started = true;
  Command([this] {
    LoadSettings(m_Settings, {m_Machine, m_User, m_Drives, m_Messages, WorkingFolder(m_Drives)});
    DeriveAircraftFolders(m_Settings);
    if (m_Settings.m_CurrentSim) {
      SelectCurrentSim(m_Settings, *m_Settings.m_CurrentSim);
    }
  });
  m_Frame.ResizeToFitView();
  m_Mothball->setEnabled(false);
  m_PicSize = m_AcftPicture->ClientRect();
  CheckCurrentSim();
}

// Visits all simulators, so the previous one loses its check mark when another gets it; with no
// current simulator, none is checked.
void CAvimorView::CheckCurrentSim() {
  for (const SimId sim : kAllSims) {
    m_Frame.CheckCommand(GetSimInfo(sim).viewCommand, m_Settings.m_CurrentSim == sim);
  }
}

// The check marks are read from m_CurrentSim, so the selection has to come first.
void CAvimorView::OnViewSim(SimId sim) {
  SelectCurrentSim(m_Settings, sim);
  CheckCurrentSim();
  ReloadLists();
}

// Puts the window in the state of nothing selected: the buttons and commands that act on an
// aircraft are off, and neither list counts as holding the active selection.
void CAvimorView::ReloadLists() {
  for (QPushButton* button : {m_RollOut, m_Mothball, m_Panels, m_Edit}) {
    button->setEnabled(false);
  }
  m_Frame.Command(ID_TOOLS_EDITCFG)->setEnabled(false);
  m_AvailSelActive = false;
  m_MothSelActive = false;
}

void CAvimorView::OnViewRefresh() {}

void CAvimorView::ToggleOption(int commandId, bool& option) {
  // The menu has already turned the item's check mark over; the option follows it.
  option = m_Frame.Command(commandId)->isChecked();
}

void CAvimorView::OnViewShowMultiple() {
  ToggleOption(ID_VIEW_SHOWMULTIPLE, m_Settings.m_ShowMultiple);
}

void CAvimorView::OnViewShowCsl() {
  ToggleOption(ID_VIEW_SHOWCSL, m_Settings.m_ShowCsl);
}

void CAvimorView::OnHelpTopics() {
  const QUrl help = HelpTopicsUrl(DefaultHelpCacheFolder());
  // An empty address means there is no guide to show, and the command then does nothing.
  if (!help.isEmpty()) {
    m_OpenUrl(help);
  }
}

void CAvimorView::OnUpdateCommandUi() {
  for (const SimId sim : kAllSims) {
    const SimInfo& info = GetSimInfo(sim);
    m_Frame.Command(info.viewCommand)->setEnabled(m_Settings.Installed(sim));
    m_Frame.Command(info.startCommand)->setEnabled(m_Settings.Installed(sim));
  }
  m_Frame.Command(ID_VIEW_SHOWCSL)->setEnabled(m_Settings.m_CslFound);
}

}  // namespace avimor::ui
