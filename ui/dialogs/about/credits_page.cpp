#include "ui/dialogs/about/credits_page.h"

#include <QStyle>

#include "resources/about_resources.h"
#include "ui/qt_text.h"

namespace avimor::ui {
std::vector<std::string> CreditLinesFitting(const QFontMetrics& metrics, int room) {
  return resources::CreditLines([&](std::string_view line) {
    return line.size() <= resources::kCreditsLineWidth && metrics.horizontalAdvance(FromUtf8(line)) <= room;
  });
}

CAboutPage2::CAboutPage2(const DialogUnits& units, QWidget* parent) : CPropertyPage(parent) {
  setObjectName("IDD_ABOUT_CREDITS");
  BuildDialog(resources::CreditsPageTemplate(), *this, units);
  DoDataExchange();
  OnInitDialog();
}

void CAboutPage2::DoDataExchange() {
  m_Credits = FindControl<CExtentListBox>(*this, resources::IDC_CREDITS);
}

void CAboutPage2::OnInitDialog() {
  m_Credits->setAccessibleName(tr("Credits"));
  // The room beside the vertical scroll bar, less the margin the list keeps after its widest item.
  const int room = m_Credits->contentsRect().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                   ExtentList::kWidthMargin;
  for (const std::string& line : CreditLinesFitting(m_Credits->fontMetrics(), room)) {
    m_Credits->Add(line);
  }
}

}  // namespace avimor::ui
