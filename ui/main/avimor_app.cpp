#include "ui/main/avimor_app.h"

#include <QIcon>

#include "resources/about_resources.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"
#include "ui/main/signal_ending.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QString(":/pictures/avimor-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

CAvimorApp::CAvimorApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("avimor");
  setApplicationVersion(FromUtf8(resources::LoadString(resources::IDS_VERSION)));
  setDesktopFileName(FromUtf8(resources::kApplicationId));
  setWindowIcon(ApplicationIcon());
}

CAvimorApp::~CAvimorApp() {
  delete m_MainFrame;
}

bool CAvimorApp::InitInstance() {
  // The session's end, kill and Ctrl+C keep the current simulator as File, Exit does: it is stored
  // at once, and Avimor ends when the command in progress has run to its end.
  connect(this, &QGuiApplication::commitDataRequest, this, &CAvimorApp::StoreCurrentSim);
  const auto* ending = new SignalEnding([this] { StoreCurrentSim(); }, this);
  m_MainFrame = new CMainFrame;
  m_MainFrame->InitialUpdate();
  if (ending->Requested()) {
    return false;
  }
  m_MainFrame->show();
  return true;
}

void CAvimorApp::StoreCurrentSim() {
  if (m_MainFrame) {
    m_MainFrame->View().StoreCurrentSim();
  }
}

}  // namespace avimor::ui
