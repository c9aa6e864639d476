// Opening the help: in the desktop's browser when one can be started, else in Avimor's own help
// window; F1 in a dialog opens the guide at that dialog's section.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

#include "core/messages.h"

class QWidget;

namespace avimor::ui {

using UrlOpener = std::function<bool(const QUrl&)>;

// Opens Avimor.chm when it is there, else the user guide at `section` (an anchor of its page;
// empty for the top). When the desktop cannot open the guide it is shown in the help window, in
// front of `parent`'s window and answering even while a dialog of it is open; what can be neither
// written nor shown is reported by its path.
void OpenHelp(const QString& section, const UrlOpener& openUrl, MessageSink& messages, QWidget& parent);

// The guide's section for a dialog, by the dialog's object name; empty for none.
QString HelpSectionOf(const QWidget& dialog);

// Answers F1 in any dialog, whatever has the focus there, with OpenHelp at that dialog's
// section. Installed on the application for as long as it lives.
class DialogHelpKey : public QObject {
  Q_OBJECT

 public:
  DialogHelpKey(QObject& owner, UrlOpener openUrl, MessageSink& messages);
  ~DialogHelpKey() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  UrlOpener m_OpenUrl;
  MessageSink& m_Messages;
};

}  // namespace avimor::ui
