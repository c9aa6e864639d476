// How the main form uses a window larger than itself: the two lists, with their group boxes, share
// the extra width and take the extra height; the pictures and buttons between them keep their size
// and their places relative to each other, moving right by half the extra width. A window smaller
// than the form keeps the form at its own size, and the view scrolls it.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace avimor::ui {

enum class FormColumn { kLeft, kMiddle, kRight };

// The column of a control placed at `place`: left of the middle column, right of it, or in it.
FormColumn ColumnOf(const QRect& place, const QRect& middleColumn);

// Where a control designed at `designed` stands when the form has `extra` pixels more than its
// own size (negative parts count as none).
QRect StretchedPlace(const QRect& designed, FormColumn column, QSize extra);

// Lays out every child the form holds when it is made, by the rule above: their places then are
// the designed ones, and the form's own size then, less any blank band below the controls
// deeper than the margin above them, is its minimum.
class FormStretchLayout : public QLayout {
 public:
  FormStretchLayout(QWidget& form, const QRect& middleColumn);
  ~FormStretchLayout() override;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Placed {
    QLayoutItem* item;
    QRect designed;
    FormColumn column;
  };
  QList<Placed> placed_;
  QSize designSize_;
  QRect middleColumn_;
};

}  // namespace avimor::ui
