#include "ui/main/start_feedback.h"

#include <QGuiApplication>

namespace avimor::ui {

StartFeedback::StartFeedback(QObject& owner, QStatusBar& statusBar)
    : QObject(&owner), m_StatusBar(&statusBar) {
  m_Limit.setSingleShot(true);
  connect(&m_Limit, &QTimer::timeout, this, &StartFeedback::End);
  // The started program's window taking the focus is the sign that it is there.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) {
      End();
    }
  });
}

StartFeedback::~StartFeedback() {
  End();
}

void StartFeedback::Show(const QString& text, std::chrono::milliseconds limit) {
  // The pointer is busy over Avimor's windows only, never over the desktop or the new program;
  // Avimor itself still answers.
  if (m_Shown) {
    QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
  } else {
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  }
  if (m_StatusBar) {
    m_StatusBar->showMessage(text);
  }
  m_Shown = true;
  m_Limit.start(limit);
}

void StartFeedback::End() {
  if (!m_Shown) {
    return;
  }
  m_Shown = false;
  m_Limit.stop();
  QGuiApplication::restoreOverrideCursor();
  if (m_StatusBar) {
    m_StatusBar->clearMessage();
  }
}

}  // namespace avimor::ui
