// The main view's launcher handlers: the simulators' Start commands of the toolbar and the Applications
// menu, Edit and "&Edit aircraft.cfg", the add-on entries of the Applications menu, and the
// option that closes Avimor after a simulator was started.
#include <QMenu>
#include <QPushButton>

#include "core/launcher/launcher.h"
#include "core/simulators/per_sim.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "ui/main/app_menu.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"
#include "ui/main/start_feedback.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

using namespace resources;

// The Applications menu's own Start items, which start their simulators as the toolbar does.
struct AppsStartItem {
  int commandId;
  SimId sim;
};
constexpr auto kAppsStartItems = PerSim<AppsStartItem>({
    {ID_APPS_FS98, SimId::FS98},
    {ID_APPS_CFS, SimId::CFS},
    {ID_APPS_FS2K, SimId::FS2K},
    {ID_APPS_CFS2, SimId::CFS2},
    {ID_APPS_FS2002, SimId::FS2002},
    {ID_APPS_FS2004, SimId::FS2004},
    {ID_APPS_FSX, SimId::FSX},
});

}  // namespace

void CAvimorView::BindLaunchCommands() {
  const auto bind = [this](int id, const std::function<void()>& handler) {
    connect(m_Frame.Command(id), &QAction::triggered, this, [this, handler] { Command(handler); });
  };
  for (const SimId sim : kAllSims) {
    bind(GetSimInfo(sim).startCommand, [this, sim] { OnStartSim(sim); });
  }
  for (const AppsStartItem& item : kAppsStartItems) {
    bind(item.commandId, [this, sim = item.sim] { OnStartSim(sim); });
  }
  bind(ID_TOOLS_EDITCFG, [this] { OnEditCfg(); });
  connect(m_Edit, &QPushButton::clicked, this, [this] { Command([this] { OnButtonEdit(); }); });
}

void CAvimorView::UpdateLaunchCommands() {
  for (const AppsStartItem& item : kAppsStartItems) {
    m_Frame.Command(item.commandId)->setEnabled(m_Settings.Installed(item.sim));
  }
}

void CAvimorView::OnStartSim(SimId sim) {
  if (RunProgram(m_Settings.Sim(sim).m_ExePath, m_Starter, m_Messages)) {
    ShowStarting(FromUtf8(GetSimInfo(sim).viewMenuText).remove(QLatin1Char('&')));
  }
  CloseIfShutdown();
}

void CAvimorView::ShowStarting(const QString& program) {
  m_StartFeedback->Show(tr("Starting %1...").arg(program));
}

void CAvimorView::CloseIfShutdown() {
  if (m_Settings.m_ShutdownStatus) {
    // The frame closes as on Exit; destroying the view stores the current simulator.
    m_Frame.close();
  }
}

void CAvimorView::OnButtonEdit() {
  if (!SelectedTitleStillThere()) {
    return;
  }
  if (RunProgram(EditCommandLine(m_Settings, m_SelCfgPath), m_Starter, m_Messages)) {
    ShowStarting(tr("the editor"));
  }
}

void CAvimorView::OnEditCfg() {
  OnButtonEdit();
}

void CAvimorView::BuildAppMenu() {
  RebuildAppMenu(*m_Frame.Popup(kApplicationsPopup), m_Settings,
                 [this](int commandId) { Command([this, commandId] { OnCmdMsg(commandId); }); });
}

bool CAvimorView::OnCmdMsg(int commandId) {
  const AppEntry* entry = FindAppEntry(m_Settings, commandId);
  if (entry == nullptr) {
    return false;
  }
  // An add-on never closes Avimor, whatever the shutdown option says.
  if (RunProgram(entry->m_Path, m_Starter, m_Messages)) {
    ShowStarting(WithoutMnemonics(DisplayText(entry->m_Name)));
  }
  return true;
}

}  // namespace avimor::ui
