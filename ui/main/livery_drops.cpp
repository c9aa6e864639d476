#include "ui/main/livery_drops.h"

#include <QDropEvent>
#include <QListWidget>

#include "ui/main/download_drops.h"

namespace avimor::ui {

LiveryDrops::LiveryDrops(QListWidget& list) : QObject(&list), list_(list) {
  // A drag goes to the deepest widget under it that takes drops: the rows' viewport itself.
  list_.setAcceptDrops(true);
  list_.viewport()->setAcceptDrops(true);
  list_.viewport()->installEventFilter(this);
}

bool LiveryDrops::OnSelectedRow(const QPoint& point) const {
  const QListWidgetItem* item = list_.itemAt(point);
  return item != nullptr && item->isSelected() && list_.selectedItems().size() == 1;
}

bool LiveryDrops::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* drag = static_cast<QDropEvent*>(event);
  const QStringList paths = DroppedDownloads(drag->mimeData());
  if (paths.isEmpty() || !OnSelectedRow(drag->position().toPoint())) {
    return false;  // the frame's own drop: an install
  }
  drag->acceptProposedAction();
  if (type == QEvent::Drop) {
    // Adding shows messages; they wait until the drop itself has finished.
    QMetaObject::invokeMethod(
        this, [this, paths] { emit Dropped(paths); }, Qt::QueuedConnection);
  }
  return true;
}

}  // namespace avimor::ui
