#include "ui/help/help_opener.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

#include "ui/help/help_window.h"
#include "ui/help/user_guide.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

struct DialogSection {
  const char* dialog;
  const char* section;
};

// The dialogs and the section of the guide each is described in.
constexpr DialogSection kDialogSections[] = {
    {"CPrefsPropSheet", "preferences"},
    {"IDD_NEW_APP_NAME", "preferences"},
    {"installDialog", "install"},
    {"IDD_PANELS", "edit"},
    {"IDD_GAUGES", "edit"},
    {"checkReport", "check"},
    {"AboutPropSheet", "about"},
};

// The one help window; a new one when the help is asked for from another window.
QPointer<HelpWindow>& Shown() {
  static QPointer<HelpWindow> shown;
  return shown;
}

void ShowInHelpWindow(const QUrl& url, const UrlOpener& openUrl, QWidget& parent) {
  // A dialog open over the window blocks every window but its own children.
  QWidget* owner =
      QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : parent.window();
  QPointer<HelpWindow>& shown = Shown();
  if (shown && shown->parentWidget() != owner) {
    shown->close();
  }
  if (!shown) {
    shown = new HelpWindow(owner, openUrl);
  }
  shown->Show(url);
}

}  // namespace

void OpenHelp(const QString& section, const UrlOpener& openUrl, MessageSink& messages, QWidget& parent) {
  const HelpFile help = FindHelpFile(DefaultHelpCacheFolder());
  if (!help.ready) {
    messages.Show(ToUtf8(HelpFileError(help.path)));
    return;
  }
  const bool guide = help.path.endsWith(QStringLiteral(".html"));
  QUrl url = QUrl::fromLocalFile(help.path);
  if (guide && !section.isEmpty()) {
    url.setFragment(section);
  }
  if (openUrl(url)) {
    return;
  }
  if (!guide) {
    // Avimor.chm with nothing on the desktop to show it.
    messages.Show(ToUtf8(HelpFileError(help.path)));
    return;
  }
  ShowInHelpWindow(url, openUrl, parent);
}

QString HelpSectionOf(const QWidget& dialog) {
  for (const DialogSection& known : kDialogSections) {
    if (dialog.objectName() == QLatin1String(known.dialog)) {
      return QString::fromLatin1(known.section);
    }
  }
  return {};
}

DialogHelpKey::DialogHelpKey(QObject& owner, UrlOpener openUrl, MessageSink& messages)
    : QObject(&owner), m_OpenUrl(std::move(openUrl)), m_Messages(messages) {
  qApp->installEventFilter(this);
}

DialogHelpKey::~DialogHelpKey() {
  qApp->removeEventFilter(this);
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
      static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !watched->isWidgetType()) {
    return false;
  }
  QWidget* window = static_cast<QWidget*>(watched)->window();
  if (qobject_cast<QDialog*>(window) == nullptr || qobject_cast<HelpWindow*>(window) != nullptr) {
    return false;
  }
  OpenHelp(HelpSectionOf(*window), m_OpenUrl, m_Messages, *window);
  return true;
}

}  // namespace avimor::ui
