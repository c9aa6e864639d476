// Liveries from the window: Add Livery... (a file dialog, or downloads dropped on the selected
// aircraft) and Remove Livery, in the Tools menu and the available list's context menu. After
// each, the lists are read again: the titles added are selected, or, after a removal, the livery
// that took the removed one's place.
#include <QListWidget>
#include <algorithm>

#include "core/catalogue/available_scan.h"
#include "core/liveries/add_livery.h"
#include "core/liveries/remove_livery.h"
#include "resources/resource_ids.h"
#include "ui/main/avimor_view.h"
#include "ui/main/livery_drops.h"
#include "ui/main/main_frame.h"
#include "ui/qt_text.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::ui {

using namespace avimor::resources;

void CAvimorView::BindLiveryCommands() {
  for (const int id : {ID_TOOLS_ADD_LIVERY, ID_TOOLS_REMOVE_LIVERY}) {
    m_Available->addAction(m_Frame.Command(id));
  }
  // The context menu (the right button, Shift+F10 or the menu key) offers the two commands.
  m_Available->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(
      m_Frame.Command(ID_TOOLS_ADD_LIVERY), &QAction::triggered, this,
      [this] { Command([this] { OnAddLivery(); }); }, Qt::QueuedConnection);
  connect(m_Frame.Command(ID_TOOLS_REMOVE_LIVERY), &QAction::triggered, this,
          [this] { Command([this] { OnRemoveLivery(); }); });
  connect(new LiveryDrops(*m_Available), &LiveryDrops::Dropped, this,
          [this](const QStringList& paths) { Command([this, paths] { AddLiveryDownloads(paths); }); });
}

void CAvimorView::OnAddLivery() {
  AddLiveryDownloads(PickDownloadFiles(tr("Add Livery")));
}

void CAvimorView::AddLiveryDownloads(const QStringList& paths) {
  if (!m_AvailSelActive || paths.isEmpty()) {
    return;
  }
  const std::string aircraft = m_SelTitle;
  std::vector<std::string> added;
  for (const QString& path : paths) {
    Workspace workspace = Ws();
    const LiveryOutcome outcome = AddLiveries(workspace, aircraft, ToUtf8(path));
    added.insert(added.end(), outcome.titles.begin(), outcome.titles.end());
  }
  ReloadLists();
  SelectTitles(added.empty() ? std::vector<std::string>{aircraft} : added);
}

void CAvimorView::OnRemoveLivery() {
  if (!m_AvailSelActive) {
    return;
  }
  const std::string title = m_SelTitle;
  Workspace workspace = Ws();
  const LiveryOutcome outcome = RemoveLivery(workspace, title);
  ReloadLists();
  SelectTitles({outcome.titles.empty() ? title : outcome.neighbour});
}

void CAvimorView::SelectTitles(const std::vector<std::string>& titles) {
  SelectTitle(*m_Available, titles.front());
  std::vector<std::string> entries;
  for (int i = 0; i < m_Available->Count(); ++i) {
    const std::string entry = m_Available->Text(i);
    if (std::find(titles.begin() + 1, titles.end(), StripMultiPrefix(entry, m_Settings.m_ShowMultiple)) !=
        titles.end()) {
      entries.push_back(entry);
    }
  }
  m_Available->SelectAlso(entries);
}

}  // namespace avimor::ui
