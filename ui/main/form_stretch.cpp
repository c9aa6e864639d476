#include "ui/main/form_stretch.h"

#include <QWidget>

#include <algorithm>

namespace avimor::ui {

FormColumn ColumnOf(const QRect& place, const QRect& middleColumn) {
  if (place.right() < middleColumn.left()) {
    return FormColumn::kLeft;
  }
  if (place.left() > middleColumn.right()) {
    return FormColumn::kRight;
  }
  return FormColumn::kMiddle;
}

QRect StretchedPlace(const QRect& designed, FormColumn column, QSize extra) {
  const int width = std::max(extra.width(), 0);
  const int height = std::max(extra.height(), 0);
  const int leftShare = width / 2;
  switch (column) {
    case FormColumn::kLeft:
      return designed.adjusted(0, 0, leftShare, height);
    case FormColumn::kMiddle:
      return designed.translated(leftShare, 0);
    case FormColumn::kRight:
      return designed.adjusted(leftShare, 0, width, height);
  }
  return designed;
}

FormStretchLayout::FormStretchLayout(QWidget& form, const QRect& middleColumn)
    : QLayout(nullptr), designSize_(form.size()), middleColumn_(middleColumn) {
  const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QRect used;
  for (QWidget* child : children) {
    placed_.push_back(
        {new QWidgetItem(child), child->geometry(), ColumnOf(child->geometry(), middleColumn_)});
    used = used.united(child->geometry());
  }
  // The template is taller than its controls; that band would stand empty above the status bar.
  // Below them as much room as above.
  if (!used.isEmpty()) {
    designSize_.setHeight(std::min(designSize_.height(), used.bottom() + 1 + used.top()));
  }
  setContentsMargins(0, 0, 0, 0);
  form.setLayout(this);
}

FormStretchLayout::~FormStretchLayout() {
  for (const Placed& placed : placed_) {
    delete placed.item;
  }
}

void FormStretchLayout::addItem(QLayoutItem* item) {
  placed_.push_back({item, item->geometry(), ColumnOf(item->geometry(), middleColumn_)});
}

QLayoutItem* FormStretchLayout::itemAt(int index) const {
  return index >= 0 && index < placed_.size() ? placed_[index].item : nullptr;
}

QLayoutItem* FormStretchLayout::takeAt(int index) {
  if (index < 0 || index >= placed_.size()) {
    return nullptr;
  }
  return placed_.takeAt(index).item;
}

int FormStretchLayout::count() const {
  return static_cast<int>(placed_.size());
}

QSize FormStretchLayout::sizeHint() const {
  return designSize_;
}

QSize FormStretchLayout::minimumSize() const {
  return designSize_;
}

void FormStretchLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QSize extra = rect.size() - designSize_;
  for (const Placed& placed : placed_) {
    const QRect place = StretchedPlace(placed.designed, placed.column, extra).translated(rect.topLeft());
    // A widget's own size policy must not resize it: the template gives every control its size.
    if (QWidget* widget = placed.item->widget()) {
      widget->setGeometry(place);
    } else {
      placed.item->setGeometry(place);
    }
  }
}

}  // namespace avimor::ui
