#include "ui/main/prefix_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "core/prefixes/prefix_places.h"
#include "ui/qt_text.h"

namespace avimor::ui {

void RebuildPrefixMenu(QMenu& popup, const std::vector<FoundPrefix>& prefixes,
                       const std::filesystem::path& inUse,
                       const std::function<void(const std::filesystem::path&)>& choose) {
  for (QAction* item : popup.actions()) {
    // Items made here belong to the popup; the fixed ones are the frame's and stay.
    if (item->parent() == &popup) {
      popup.removeAction(item);
      delete item;
    }
  }
  delete popup.findChild<QActionGroup*>("prefixGroup", Qt::FindDirectChildrenOnly);
  // One prefix is in use at a time: radio items.
  auto* group = new QActionGroup(&popup);
  group->setObjectName("prefixGroup");
  QAction* firstFixed = popup.actions().value(0, nullptr);
  const std::filesystem::path used = CanonicalFolder(inUse);
  for (const FoundPrefix& prefix : prefixes) {
    auto* item = new QAction(FromUtf8(prefix.label).replace('&', "&&"), &popup);
    item->setObjectName("prefixItem");
    item->setCheckable(true);
    item->setChecked(CanonicalFolder(prefix.folder) == used);
    group->addAction(item);
    const QString folder = FromUtf8(prefix.folder.string());
    item->setStatusTip(folder);
    item->setToolTip(folder);
    const std::filesystem::path chosen = prefix.folder;
    QObject::connect(item, &QAction::triggered, &popup, [choose, chosen] { choose(chosen); });
    popup.insertAction(firstFixed, item);
  }
  if (!prefixes.empty()) {
    auto* separator = new QAction(&popup);
    separator->setSeparator(true);
    popup.insertAction(firstFixed, separator);
  }
}

}  // namespace avimor::ui
