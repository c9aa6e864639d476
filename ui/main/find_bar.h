// The find bar above the aircraft lists: a field whose text narrows both lists to the titles that
// contain it. Ctrl+F anywhere in the window goes to the field; Escape in it clears it.
#pragma once

#include <QLineEdit>
#include <QToolBar>

namespace avimor::ui {

class FindBar : public QToolBar {
  Q_OBJECT

 public:
  explicit FindBar(QWidget* window);

  QLineEdit& Field() const { return *m_Field; }
  // The text typed, as the bytes the core compares.
  std::string FilterText() const;

 signals:
  void FilterChanged();

 private:
  QLineEdit* m_Field;
};

}  // namespace avimor::ui
