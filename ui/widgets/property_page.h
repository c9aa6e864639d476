// CPropertyPage: a page of a property sheet, built from its template at a fixed size, which is the
// size it asks the sheet's tabs for.
#pragma once

#include <QWidget>

namespace avimor::ui {

class CPropertyPage : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return minimumSize(); }
};

}  // namespace avimor::ui
