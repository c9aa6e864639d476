// Avimor's own help window: the user guide in Qt's text browser, with its pictures and the links
// between its sections, for a desktop that has no browser to start.
#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QTextBrowser;

namespace avimor::ui {

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  // `openUrl` takes the links that lead out of the guide (web and mail addresses).
  HelpWindow(QWidget* parent, std::function<bool(const QUrl&)> openUrl);

  // Shows the page of `url`, at its fragment's section when it has one.
  void Show(const QUrl& url);
  QTextBrowser& Browser() const { return *m_Browser; }

 private:
  void OnLink(const QUrl& link);

  QTextBrowser* m_Browser;
  std::function<bool(const QUrl&)> m_OpenUrl;
};

}  // namespace avimor::ui
