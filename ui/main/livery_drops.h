// Downloads dropped on the selected aircraft of the available list: a repaint for that aircraft,
// not an aircraft to install. A drop anywhere else goes on to the main frame, which installs it.
#pragma once

#include <QObject>
#include <QStringList>

class QListWidget;

namespace avimor::ui {

class LiveryDrops : public QObject {
  Q_OBJECT

 public:
  // Takes the drops on `list`'s rows.
  explicit LiveryDrops(QListWidget& list);

 signals:
  // Sent once the drop itself has finished, with the local paths it carried.
  void Dropped(const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the point of the viewport is on the one selected row.
  bool OnSelectedRow(const QPoint& point) const;

  QListWidget& list_;
};

}  // namespace avimor::ui
