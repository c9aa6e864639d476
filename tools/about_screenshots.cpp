// Takes a picture of each page of the About sheet for the developers' documentation:
//
//   avimor-about-screenshots OUTDIR
//
// writes OUTDIR/about-1-about.png, about-2-contact.png and about-3-credits.png, each the whole
// sheet with that page selected. Run it on a display, or on a virtual one:
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" build/ui/avimor-about-screenshots OUTDIR
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

#include "ui/dialogs/about/about_prop_sheet.h"
#include "ui/main/avimor_app.h"

int main(int argc, char** argv) {
  avimor::ui::CAvimorApp app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: avimor-about-screenshots OUTDIR\n", stderr);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    return 1;
  }
  const QStringList names = {"about-1-about.png", "about-2-contact.png", "about-3-credits.png"};
  avimor::ui::CAboutPropSheet sheet(avimor::ui::kAboutSheetCaption, nullptr, 0,
                                    [](const QUrl&) { return true; });
  int status = 0;
  int page = 0;
  QTimer timer;
  timer.setInterval(400);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!sheet.grab().save(out.filePath(names[page]))) {
      status = 1;
    }
    if (++page == names.size()) {
      sheet.accept();
      return;
    }
    sheet.Tabs().setCurrentIndex(page);
  });
  timer.start();
  sheet.DoModal();
  return status;
}
