// CAvimorApp: the one application object. Start-up makes the main window; then the message loop.
#pragma once

#include <QApplication>
#include <QPointer>

#include "ui/main/main_frame.h"

namespace avimor::ui {

class CAvimorApp : public QApplication {
  Q_OBJECT

 public:
  CAvimorApp(int& argc, char** argv);
  // Destroys a main window that is still there, so that its view stores the current simulator.
  ~CAvimorApp() override;

  // Creates the main frame with its view, runs the view's start-up sequence and shows the window
  // titled "Avimor". False when Avimor should end at once: a quit signal came while start-up
  // showed a message.
  bool InitInstance();
  CMainFrame* MainFrame() const { return m_MainFrame; }

 private:
  void StoreCurrentSim();

  QPointer<CMainFrame> m_MainFrame;  // deletes itself when closed
};

}  // namespace avimor::ui
