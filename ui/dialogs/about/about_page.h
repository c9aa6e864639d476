// CAboutPage: the About Avimor page, with the About picture in its frame and the version line.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include "platform/image/image.h"
#include "ui/dialog_builder.h"
#include "ui/widgets/picture_control.h"
#include "ui/widgets/property_page.h"

namespace avimor::ui {

// "Avimor Version %s." with the version string.
QString VersionLine(std::string_view version);

class CAboutPage : public CPropertyPage {
  Q_OBJECT

 public:
  explicit CAboutPage(const DialogUnits& units, QWidget* parent = nullptr);

  const QLabel& Version() const { return *m_Version; }
  // The drawing area inside the etched frame, which shows the picture scaled to fill it.
  PictureControl& PictureArea() const { return *m_PictureArea; }
  // Picture 161 as decoded from the program's resources, for the screen's pixel density.
  const platform::Picture& Picture() const { return m_Picture; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void DoDataExchange();
  void OnInitDialog();
  // Scales the picture to the frame for the screen the page is on.
  void ShowPicture();

  QLabel* m_Version = nullptr;
  QFrame* m_PictureFrame = nullptr;
  PictureControl* m_PictureArea = nullptr;
  platform::Picture m_Picture;
  double m_PictureRatio = 0;  // the pixel density m_Picture was decoded for
  double m_ShownRatio = 0;    // and the one it was last scaled for
};

}  // namespace avimor::ui
