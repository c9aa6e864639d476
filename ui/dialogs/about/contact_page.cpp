#include "ui/dialogs/about/contact_page.h"

#include "resources/about_resources.h"
#include "ui/dialogs/about/label_fit.h"
#include "ui/qt_text.h"

namespace avimor::ui {

CAboutPage1::CAboutPage1(const DialogUnits& units, const CHyperLink::Opener& opener, QWidget* parent)
    : CPropertyPage(parent) {
  setObjectName("IDD_ABOUT_CONTACT");
  BuildDialog(resources::ContactPageTemplate(), *this, units);
  DoDataExchange();
  m_WebLink.SetOpener(opener);
  m_MailLink.SetOpener(opener);
  const int margin = units.ToPixelsX(7);
  FitLabelsToText(*this, rect().adjusted(margin, 0, -margin, 0));
}

void CAboutPage1::DoDataExchange() {
  m_WebLink.Attach(*this, resources::IDC_WEB_LINK);
  m_MailLink.Attach(*this, resources::IDC_MAIL_LINK);
  // The web link opens its own text, the address it shows.
  m_MailLink.SetUrl("mailto:" + FromUtf8(resources::kAuthorMailAddress));
  for (CHyperLink* link : {&m_WebLink, &m_MailLink}) {
    link->ModifyLinkStyle(0, CHyperLink::kHoverColour, true);
    link->EnableToolTip(false);
  }
}

}  // namespace avimor::ui
