#include "ui/main/app_menu.h"

#include <QAction>
#include <QMenu>

#include "ui/qt_text.h"

namespace avimor::ui {

void RebuildAppMenu(QMenu& popup, Settings& settings, const std::function<void(int)>& choose) {
  for (qsizetype position = popup.actions().size() - 1; position >= kFixedAppItems; --position) {
    QAction* item = popup.actions().at(position);
    popup.removeAction(item);
    // Items made here belong to the popup; the fixed ones are the frame's and are never reached.
    if (item->parent() == &popup) {
      delete item;
    }
  }
  if (settings.m_AddAppSeparator) {
    popup.addSeparator();
    settings.m_AddAppSeparator = false;
  }
  for (int i = 0; i < settings.m_AppCount; ++i) {
    const AppEntry& entry = settings.m_Apps[i];
    QAction* item = popup.addAction(FromUtf8(entry.m_Name));
    item->setProperty("commandId", entry.m_CommandId);
    item->setObjectName(QString("command%1").arg(entry.m_CommandId));
    const int commandId = entry.m_CommandId;
    QObject::connect(item, &QAction::triggered, &popup, [choose, commandId] { choose(commandId); });
  }
}

}  // namespace avimor::ui
