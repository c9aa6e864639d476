#include "ui/dialogs/preferences/prefs_page_menu.h"

#include <QPixmap>
#include <QPushButton>

#include <vector>

#include "core/preferences/program_path.h"
#include "resources/preferences_dialogs.h"
#include "ui/dialogs/preferences/new_app_name_dlg.h"
#include "ui/qt_text.h"
#include "ui/widgets/extent_list_box.h"
#include "ui/widgets/palette_pictures.h"

namespace avimor::ui {
namespace {

using namespace resources;

constexpr char kUpArrowResource[] = ":/pictures/arrow_up.bmp";
constexpr char kDownArrowResource[] = ":/pictures/arrow_down.bmp";

// A bitmap button: the picture instead of the text, which stays the button's accessible name.
void ShowArrow(QPushButton& button, const char* resource, const QString& name) {
  const QPixmap arrow = QPixmap::fromImage(ForPalette(QImage(resource), button.palette()));
  button.setAccessibleName(name);
  button.setToolTip(name);
  button.setText(QString());
  button.setIcon(arrow);
  button.setIconSize(arrow.size());
}

}  // namespace

void AppListWidgets::Reset() {
  list_.Reset();
}

void AppListWidgets::Append(std::string_view name) {
  ShowAsInTheMenu(list_.Add(name));
}

void AppListWidgets::ShowAsInTheMenu(int index) {
  // The name is the menu item's text; the list shows what the menu shows, and keeps the name.
  list_.item(index)->setText(WithoutMnemonics(list_.item(index)->text()));
}

void AppListWidgets::Insert(int index, std::string_view name) {
  // The list appends only; with at most 20 names, filling it again is the simple way to insert.
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(list_.Count()) + 1);
  for (int i = 0; i < list_.Count(); ++i) {
    names.push_back(list_.Text(i));
  }
  names.insert(names.begin() + index, std::string(name));
  const int selected = list_.Selection();
  list_.Reset();
  for (const std::string& each : names) {
    ShowAsInTheMenu(list_.Add(each));
  }
  list_.Select(selected >= index ? selected + 1 : selected);
}

void AppListWidgets::Delete(int index) {
  const int selected = list_.Selection();
  list_.Delete(index);
  if (selected == index) {
    list_.Select(-1);
  }
}

std::string AppListWidgets::Text(int index) const {
  return list_.Text(index);
}

int AppListWidgets::Selection() const {
  return list_.Selection();
}

void AppListWidgets::Select(int index) {
  list_.Select(index);
}

void AppListWidgets::EnableSelectionButtons(bool enable) {
  up_.setEnabled(enable);
  down_.setEnabled(enable);
  remove_.setEnabled(enable);
  rename_.setEnabled(enable);
}

CPrefsPageMenu::CPrefsPageMenu(AppListPrefs& values, FilePickers& pickers, MessageSink& messages,
                               const platform::DriveMap& drives, QWidget* parent)
    : CPrefsPage(PrefsMenuTemplate(), parent),
      m_Values(values),
      m_Pickers(pickers),
      m_Messages(messages),
      m_Drives(drives),
      m_Controls(Control<CExtentListBox>(IDC_APP_LIST), Control<QPushButton>(IDC_APP_UP),
                 Control<QPushButton>(IDC_APP_DOWN), Control<QPushButton>(IDC_REMOVE_APP),
                 Control<QPushButton>(IDC_RENAME_APP)) {
  ShowArrow(Control<QPushButton>(IDC_APP_UP), kUpArrowResource, tr("Move the selected application up"));
  ShowArrow(Control<QPushButton>(IDC_APP_DOWN), kDownArrowResource, tr("Move the selected application down"));
  const auto click = [this](int id, auto handler) {
    connect(&Control<QPushButton>(id), &QPushButton::clicked, this, handler);
  };
  click(IDC_ADD_APP, [this] { OnAdd(); });
  click(IDC_REMOVE_APP, [this] { m_Values.Remove(m_Controls, m_Messages); });
  click(IDC_APP_UP, [this] { m_Values.Up(m_Controls); });
  click(IDC_APP_DOWN, [this] { m_Values.Down(m_Controls); });
  click(IDC_RENAME_APP, [this] { OnRename(); });
  connect(&Control<CExtentListBox>(IDC_APP_LIST), &CExtentListBox::SelChange, this,
          [this] { AppListPrefs::EnableButtons(m_Controls, true); });
}

void CPrefsPageMenu::OnSetActive() {
  m_Values.Fill(m_Controls);
  AppListPrefs::EnableButtons(m_Controls, false);
}

void CPrefsPageMenu::OnKillActive() {
  m_Values.Fill(m_Controls);
}

void CPrefsPageMenu::OnAdd() {
  if (!m_Values.BeginAdd(m_Controls, m_Messages)) {
    return;
  }
  // A new entry: where Windows installers put their programs.
  const QString chosen = m_Pickers.PickProgram(this, tr("Select Application"), ProgramFilters(),
                                               PickerStart(m_Drives, QStringLiteral("C:\\Program Files")));
  if (chosen.isEmpty()) {
    return;
  }
  m_Values.FinishAdd(m_Controls, m_Messages, ProgramPathFromHost(m_Drives, ToUtf8(chosen)));
}

void CPrefsPageMenu::OnRename() {
  const std::optional<RenameRequest> request = m_Values.BeginRename(m_Controls, m_Messages);
  if (!request) {
    return;
  }
  CNewAppNameDlg dialog(window());
  dialog.m_NewName = request->oldName;
  std::optional<std::string> newName;
  if (dialog.exec() == QDialog::Accepted) {
    newName = dialog.m_NewName;
  }
  m_Values.FinishRename(m_Controls, *request, newName);
}

}  // namespace avimor::ui
