// The Wine Prefix submenu of the main frame: the prefixes found, another prefix's folder, and
// switching the whole view to the one chosen.
#include <QApplication>
#include <QDir>
#include <QMenu>

#include "core/prefixes/prefix_choice.h"
#include "core/prefixes/prefix_discovery.h"
#include "platform/registry/registry.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/preferences/file_pickers.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"
#include "ui/main/prefix_menu.h"
#include "ui/qt_text.h"
#include "ui/widgets/message_boxes.h"

namespace avimor::ui {
namespace {

using namespace resources;

std::filesystem::path ChoiceFile() {
  return PrefixChoiceFile(platform::UserRegistry::DefaultFile());
}

}  // namespace

std::filesystem::path CMainFrame::StartPrefix() {
  return WindowStartPrefix(ChoiceFile(), PrefixPlaces::FromEnvironment());
}

void CMainFrame::BindPrefixCommands() {
  connect(SubmenuOf(ID_FILE_PREFIX), &QMenu::aboutToShow, this, &CMainFrame::OnPrefixMenu);
  // Its folder dialog opens once the triggering event has returned, as every dialog command's does.
  connect(Command(ID_FILE_PREFIX_OTHER), &QAction::triggered, this, &CMainFrame::OnOtherPrefix,
          Qt::QueuedConnection);
}

// Discovery runs when the submenu opens, never at start-up: the first time it reads every
// candidate's system.reg, later only those that changed.
void CMainFrame::OnPrefixMenu() {
  const PrefixPlaces places = PrefixPlaces::FromEnvironment();
  const auto choose = [this](const std::filesystem::path& prefix) {
    // After the menu has closed, so that the item is not deleted under its own signal.
    QMetaObject::invokeMethod(
        this, [this, prefix] { SwitchPrefix(prefix); }, Qt::QueuedConnection);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<FoundPrefix> found = FindPrefixes(places, &prefixTests_);
  QApplication::restoreOverrideCursor();
  for (const std::filesystem::path& other : otherPrefixes_) {
    if (IsWinePrefix(other)) {
      found = WithPrefixInUse(std::move(found), other, places.home);
    }
  }
  RebuildPrefixMenu(*SubmenuOf(ID_FILE_PREFIX), WithPrefixInUse(std::move(found), Prefix(), places.home),
                    Prefix(), choose);
}

void CMainFrame::OnOtherPrefix() {
  QtFilePickers qtPickers;
  FilePickers& pickers = services_.pickers != nullptr ? *services_.pickers : qtPickers;
  // Prefixes are folders of their own, mostly in the home folder or below it.
  const QString folder = pickers.PickFolder(this, tr("Choose a Wine Prefix"), QDir::homePath());
  if (folder.isEmpty()) {
    return;
  }
  const std::filesystem::path prefix(ToUtf8(folder));
  if (!IsWinePrefix(prefix)) {
    MessageBoxes boxes(this);
    MessageSink& messages = services_.messages != nullptr ? *services_.messages : boxes;
    messages.ShowMessage(
        ToUtf8(folder) + " is not a Wine prefix: it has no dosdevices folder and system.reg.", kAppTitle);
    return;
  }
  if (SwitchPrefix(prefix)) {
    otherPrefixes_.push_back(Prefix());
  }
}

bool CMainFrame::SwitchPrefix(const std::filesystem::path& prefix) {
  if (QApplication::activeModalWidget() != nullptr) {
    return false;
  }
  if (CanonicalFolder(prefix) == CanonicalFolder(services_.prefix)) {
    return true;  // already there: the lists, the selection and the find text stay as they are
  }
  services_.prefix = CanonicalFolder(prefix);
  WritePrefixChoice(ChoiceFile(), services_.prefix);
  // Gone at once, not later: until then the old view would still answer the frame's commands.
  // Its destructor stores the current simulator for the old prefix.
  delete takeCentralWidget();
  view_ = new CAvimorView(*this, services_);
  setCentralWidget(view_);
  view_->OnInitialUpdate();
  emit UpdateCommandUi();
  return true;
}

}  // namespace avimor::ui
