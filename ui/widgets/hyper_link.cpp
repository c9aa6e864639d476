#include "ui/widgets/hyper_link.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/dialog_builder.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

// What a screen reader is told: a link, named by its text, described by its target, that can be
// pressed.
class HyperLinkAccessible : public QAccessibleWidget {
 public:
  explicit HyperLinkAccessible(CHyperLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text kind) const override {
    const auto* link = static_cast<const CHyperLink*>(widget());
    switch (kind) {
      case QAccessible::Name:
        return link->accessibleName().isEmpty() ? link->text() : link->accessibleName();
      case QAccessible::Description:
        return link->Url();
      default:
        return QAccessibleWidget::text(kind);
    }
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      static_cast<CHyperLink*>(widget())->Open();
    }
  }
};

QAccessibleInterface* HyperLinkAccessibleFactory(const QString& className, QObject* object) {
  auto* link = qobject_cast<CHyperLink*>(object);
  if (link == nullptr || className != CHyperLink::staticMetaObject.className()) {
    return nullptr;
  }
  return new HyperLinkAccessible(link);
}

// The colour of a link while the pointer is over it, the one of the classic web.
constexpr QRgb kHoverRgb = 0xffcc2200;

bool OpenWithDesktop(const QUrl& target) {
  return QDesktopServices::openUrl(target);
}

}  // namespace

CHyperLink::CHyperLink(QWidget* parent) : QLabel(parent), opener_(OpenWithDesktop) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(HyperLinkAccessibleFactory);
    return true;
  }();
  (void)factoryInstalled;
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  ApplyStyles();
}

bool CHyperLink::Attach(QWidget& dialog, int id) {
  auto* label = FindControl<QLabel>(dialog, id);
  if (label == nullptr) {
    return false;
  }
  setParent(&dialog);
  setText(label->text());
  setObjectName(label->objectName());
  setProperty(kControlIdProperty, id);
  setGeometry(label->geometry());
  setAlignment(label->alignment());
  setFont(label->font());
  delete label;
  ApplyStyles();
  show();
  return true;
}

void CHyperLink::SetUrl(const QString& target) {
  target_ = target;
  ApplyStyles();
}

QString CHyperLink::Url() const {
  return target_.isEmpty() ? text() : target_;
}

void CHyperLink::ModifyLinkStyle(unsigned remove, unsigned add, bool repaint) {
  styles_ = (styles_ & ~remove) | add;
  ApplyStyles();
  if (repaint) {
    update();
  }
}

void CHyperLink::EnableToolTip(bool enable) {
  toolTip_ = enable;
  ApplyStyles();
}

void CHyperLink::SetOpener(Opener opener) {
  opener_ = opener ? std::move(opener) : Opener(OpenWithDesktop);
}

QColor CHyperLink::LinkColour() const {
  return palette().color(QPalette::Link);
}

QColor CHyperLink::HoverColour() const {
  return QColor::fromRgb(kHoverRgb);
}

bool CHyperLink::Open() {
  const QUrl target(Url(), QUrl::StrictMode);
  const bool opened = target.isValid() && !target.isRelative() && opener_(target);
  if (!opened) {
    QString text = tr("The desktop could not open %1.").arg(Url());
    if (target.isValid() && !target.isRelative()) {
      // With no browser or mail program to start, the address is still one paste away.
      QGuiApplication::clipboard()->setText(target.scheme() == QLatin1String("mailto") ? target.path()
                                                                                       : Url());
      text += QLatin1Char(' ') + tr("The address is copied to the clipboard.");
    }
    QMessageBox box(QMessageBox::Warning, FromUtf8(resources::LoadString(resources::AFX_IDS_APP_TITLE)), text,
                    QMessageBox::Ok, window());
    box.exec();
    return false;
  }
  return true;
}

void CHyperLink::ApplyStyles() {
  QFont shown = font();
  shown.setUnderline((styles_ & kUnderline) != 0);
  setFont(shown);
  setFocusPolicy((styles_ & kFocusOnClick) != 0 ? Qt::StrongFocus : Qt::TabFocus);
  setToolTip(toolTip_ ? Url() : QString());
  setAccessibleName(text());
  setAccessibleDescription(Url());
  if ((styles_ & kSizeToText) != 0 && !text().isEmpty()) {
    resize(sizeHint().width(), height());
  }
  SetHovered(hovered_);
}

void CHyperLink::SetHovered(bool hovered) {
  hovered_ = hovered;
  QPalette colours = palette();
  const bool hoverShown = hovered_ && (styles_ & kHoverColour) != 0;
  colours.setColor(QPalette::WindowText, hoverShown ? HoverColour() : LinkColour());
  setPalette(colours);
}

void CHyperLink::enterEvent(QEnterEvent* event) {
  SetHovered(true);
  QLabel::enterEvent(event);
}

void CHyperLink::leaveEvent(QEvent* event) {
  SetHovered(false);
  QLabel::leaveEvent(event);
}

void CHyperLink::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QLabel::mousePressEvent(event);
    return;
  }
  pressed_ = true;
  if ((styles_ & kFocusOnClick) != 0) {
    setFocus(Qt::MouseFocusReason);
  }
  event->accept();
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
  const bool clicked =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (clicked) {
    event->accept();
    Open();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void CHyperLink::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    Open();
    return;
  }
  QLabel::keyPressEvent(event);
}

void CHyperLink::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (hasFocus()) {
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace avimor::ui
