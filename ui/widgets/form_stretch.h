// How the main form uses a window larger than itself: the two lists, with their group boxes, share
// the extra width and take the extra height; the pictures and buttons between them keep their size
// and their places relative to each other, moving right by half the extra width. A window smaller
// than the form keeps the form at its own size, and the view scrolls it.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

#include <functional>

namespace avimor::ui {

enum class FormColumn { kLeft, kMiddle, kRight };

// The column of a control placed at `place`: left of the middle column, right of it, or in it.
FormColumn ColumnOf(const QRect& place, const QRect& middleColumn);

// Where a control designed at `designed` stands when the form has `extra` pixels more than its
// own size (negative parts count as none).
QRect StretchedPlace(const QRect& designed, FormColumn column, QSize extra);

// Where a control designed at `designed` stands when its form has `extra` pixels more than its
// own size (negative parts count as none).
using PlaceRule = std::function<QRect(const QRect& designed, QSize extra)>;

// The main form's rule: ColumnOf and StretchedPlace around `middleColumn`.
PlaceRule ColumnRule(const QRect& middleColumn);

// Lays out every child the form holds when it is made, by `rule`: their places then are the
// designed ones, and the form's own size then is its minimum.
class FormStretchLayout : public QLayout {
 public:
  FormStretchLayout(QWidget& form, PlaceRule rule);
  ~FormStretchLayout() override;
  // Leaves out of the form's size a blank band below the controls deeper than the margin above
  // them: a template taller than its controls would show it empty.
  void TrimBlankBand();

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
  };
  QList<Placed> placed_;
  QSize designSize_;
  PlaceRule rule_;
};

}  // namespace avimor::ui
