#include "ui/dialogs/about/label_fit.h"

#include <QLabel>

#include <algorithm>

namespace avimor::ui {

QRect WidenToText(const QRect& place, int textWidth, bool centred, const QRect& area) {
  if (textWidth <= place.width()) {
    return place;
  }
  const int width = std::min(textWidth, area.width());
  int left = centred ? place.center().x() + 1 - width / 2 : place.left();
  left = std::clamp(left, area.left(), area.right() + 1 - width);
  return QRect(left, place.top(), width, place.height());
}

void FitLabelsToText(QWidget& page, const QRect& area) {
  for (QLabel* label : page.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
    const bool centred = (label->alignment() & Qt::AlignHCenter) != 0;
    const QRect place = WidenToText(label->geometry(), textWidth, centred, area);
    label->setGeometry(place);
    if (textWidth > place.width()) {
      label->setWordWrap(true);
      label->resize(place.width(), std::max(place.height(), label->heightForWidth(place.width())));
    }
  }
}

}  // namespace avimor::ui
