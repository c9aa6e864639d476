// The sign of life after a program was started: wine may take many seconds to prepare a fresh
// prefix before the program's window appears. A busy pointer over Avimor's windows and a text in
// the status bar, until another program's window takes the focus or the time is up.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QTimer>

#include <chrono>

namespace avimor::ui {

class StartFeedback : public QObject {
  Q_OBJECT

 public:
  // Lives as long as `owner`.
  StartFeedback(QObject& owner, QStatusBar& statusBar);
  ~StartFeedback() override;

  // Shows `text` and the busy pointer, for at most `limit`; a start during another's feedback
  // takes it over.
  void Show(const QString& text, std::chrono::milliseconds limit = std::chrono::seconds(15));
  void End();
  bool Shown() const { return m_Shown; }

 private:
  // The frame may be taking its bars down already when the owner goes.
  QPointer<QStatusBar> m_StatusBar;
  QTimer m_Limit;
  bool m_Shown = false;
};

}  // namespace avimor::ui
