// CHyperLink: a link in a dialog, put in the place of one of its statics. It shows its text
// underlined in the link colour (another colour while the pointer is over it, with the hover style),
// is reached with Tab, and opens its target with the desktop's default handler on a click or the
// space bar; when the desktop cannot open it, the link says so in a warning box of its own.
#pragma once

#include <QColor>
#include <QLabel>
#include <QUrl>

#include <functional>

namespace avimor::ui {

class CHyperLink : public QLabel {
  Q_OBJECT

 public:
  // How a target is opened; true when the desktop took it.
  using Opener = std::function<bool(const QUrl&)>;

  enum LinkStyle : unsigned {
    kUnderline = 1u << 0,
    kHoverColour = 1u << 1,  // the hover colour while the pointer is over the link
    kSizeToText = 1u << 2,   // as wide as its text, not as its static
    kFocusOnClick = 1u << 3,
  };
  static constexpr unsigned kInitialStyle = kUnderline | kSizeToText | kFocusOnClick;

  explicit CHyperLink(QWidget* parent = nullptr);

  // Takes the place of the static with that id among the children of `dialog`: its text, place,
  // name and id; the static itself is deleted. False when the dialog has no such static.
  bool Attach(QWidget& dialog, int id);

  // The target; a link whose target was never set opens its own text.
  void SetUrl(const QString& target);
  QString Url() const;
  void ModifyLinkStyle(unsigned remove, unsigned add, bool repaint);
  unsigned LinkStyles() const { return styles_; }
  // The tooltip names the target; off, there is none.
  void EnableToolTip(bool enable);
  void SetOpener(Opener opener);

  QColor LinkColour() const;
  QColor HoverColour() const;
  bool IsHovered() const { return hovered_; }

  // Opens the target, as a click does.
  bool Open();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyStyles();
  void SetHovered(bool hovered);

  QString target_;
  unsigned styles_ = kInitialStyle;
  bool toolTip_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  Opener opener_;
};

}  // namespace avimor::ui
