#include "ui/widgets/form_stretch.h"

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

PlaceRule ColumnRule(const QRect& middleColumn) {
  return [middleColumn](const QRect& designed, QSize extra) {
    return StretchedPlace(designed, ColumnOf(designed, middleColumn), extra);
  };
}

FormStretchLayout::FormStretchLayout(QWidget& form, PlaceRule rule)
    : QLayout(nullptr), designSize_(form.size()), rule_(std::move(rule)) {
  const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    placed_.push_back({new QWidgetItem(child), child->geometry()});
  }
  setContentsMargins(0, 0, 0, 0);
  form.setLayout(this);
}

void FormStretchLayout::TrimBlankBand() {
  QRect used;
  for (const Placed& placed : placed_) {
    used = used.united(placed.designed);
  }
  if (!used.isEmpty()) {
    designSize_.setHeight(std::min(designSize_.height(), used.bottom() + 1 + used.top()));
  }
}

FormStretchLayout::~FormStretchLayout() {
  for (const Placed& placed : placed_) {
    delete placed.item;
  }
}

void FormStretchLayout::addItem(QLayoutItem* item) {
  placed_.push_back({item, item->geometry()});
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
    const QRect place = rule_(placed.designed, extra).translated(rect.topLeft());
    // A widget's own size policy must not resize it: the template gives every control its size.
    if (QWidget* widget = placed.item->widget()) {
      widget->setGeometry(place);
    } else {
      placed.item->setGeometry(place);
    }
  }
}

}  // namespace avimor::ui
