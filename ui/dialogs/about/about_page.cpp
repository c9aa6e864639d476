#include "ui/dialogs/about/about_page.h"

#include <QFile>
#include <QLoggingCategory>

#include "resources/about_resources.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/dialogs/about/label_fit.h"
#include "ui/qt_text.h"
#include "ui/widgets/picture_image.h"

namespace avimor::ui {
namespace {

Q_LOGGING_CATEGORY(aboutLog, "avimor.about")

// Picture 161 for a screen of that pixel density: the double-size drawing on high-density screens.
// The picture is part of the program, so a failure here is a faulty build: it is logged, and the
// frame stays empty.
platform::Picture DecodeAboutPicture(double pixelRatio) {
  QFile resource(pixelRatio > 1 ? resources::kAboutPictureDouble : resources::kAboutPicture);
  if (!resource.open(QIODevice::ReadOnly)) {
    qCWarning(aboutLog) << "no About picture" << resource.fileName();
    return {};
  }
  const QByteArray bytes = resource.readAll();
  try {
    return platform::DecodePictureResource(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                     static_cast<std::size_t>(bytes.size())));
  } catch (const platform::PictureError& error) {
    qCWarning(aboutLog) << "About picture" << resource.fileName() << error.what();
    return {};
  }
}

}  // namespace

QString VersionLine(std::string_view version) {
  return FromUtf8(resources::kVersionFormat).replace("%s", FromUtf8(version));
}

CAboutPage::CAboutPage(const DialogUnits& units, QWidget* parent) : CPropertyPage(parent) {
  setObjectName("IDD_ABOUT_AVIMOR");
  BuildDialog(resources::AboutPageTemplate(), *this, units);
  m_PictureRatio = devicePixelRatioF();
  m_Picture = DecodeAboutPicture(m_PictureRatio);
  DoDataExchange();
  OnInitDialog();
  const int margin = units.ToPixelsX(7);
  FitLabelsToText(*this, rect().adjusted(margin, 0, -margin, 0));
}

void CAboutPage::DoDataExchange() {
  m_Version = FindControl<QLabel>(*this, resources::IDC_VERSION);
  m_PictureFrame = FindControl<QFrame>(*this, resources::IDC_PICTURE_FRAME);
}

void CAboutPage::OnInitDialog() {
  m_PictureArea = new PictureControl(0, m_PictureFrame);
  m_PictureArea->setObjectName("aboutPicture");
  m_PictureArea->setGeometry(m_PictureFrame->contentsRect());
  m_PictureFrame->setAccessibleName(tr("Avimor picture"));
  m_PictureArea->setAccessibleName(tr("Avimor picture"));
  m_Version->setText(VersionLine(resources::LoadString(resources::IDS_VERSION)));
  ShowPicture();
}

void CAboutPage::showEvent(QShowEvent* event) {
  CPropertyPage::showEvent(event);
  ShowPicture();
}

void CAboutPage::ShowPicture() {
  const double ratio = devicePixelRatioF();
  if (ratio == m_ShownRatio) {
    return;
  }
  if ((ratio > 1) != (m_PictureRatio > 1)) {
    m_Picture = DecodeAboutPicture(ratio);
    m_PictureRatio = ratio;
  }
  m_ShownRatio = ratio;
  if (m_Picture.IsEmpty()) {
    return;
  }
  // Scaled from the decoded picture each time, so that a move to another screen loses nothing.
  platform::Picture scaled = m_Picture;
  const QSize size = m_PictureArea->DeviceClientSize();
  platform::ResizePicture(scaled, size.width(), size.height());
  m_PictureArea->SetPicture(ToQImage(scaled), ratio);
}

}  // namespace avimor::ui
