#include "ui/dialogs/about/about_prop_sheet.h"

#include <QGuiApplication>
#include <QScreen>

namespace avimor::ui {
namespace {

// The property sheet's own measures, in dialog units: its margins, the button size and the gap
// between buttons.
constexpr int kSheetMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

DialogUnits SheetUnits() {
  return DialogUnits::ForScreen(QGuiApplication::primaryScreen());
}

}  // namespace

CAboutPropSheet::CAboutPropSheet(const QString& caption, QWidget* parent, int selectPage,
                                 const CHyperLink::Opener& opener)
    : QDialog(parent),
      m_Units(SheetUnits()),
      m_AboutPage(m_Units),
      m_ContactPage(m_Units, opener),
      m_CreditsPage(m_Units) {
  setObjectName("AboutPropSheet");
  setWindowTitle(caption);
  // A sheet without Help and Apply buttons, and no What's This button in its title bar.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  m_Tabs = new QTabWidget(this);
  m_Tabs->setObjectName("sheetTabs");
  for (QWidget* page : std::initializer_list<QWidget*>{&m_AboutPage, &m_ContactPage, &m_CreditsPage}) {
    m_Tabs->addTab(page, page->windowTitle());
  }
  m_Tabs->setCurrentIndex(selectPage);
  m_Ok = new QPushButton(tr("OK"), this);
  m_Ok->setObjectName("IDOK");
  m_Ok->setDefault(true);
  m_Cancel = new QPushButton(tr("Cancel"), this);
  m_Cancel->setObjectName("IDCANCEL");
  connect(m_Ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  LayOut(m_Units);
  OnInitDialog();
}

void CAboutPropSheet::LayOut(const DialogUnits& units) {
  const QPoint margin(units.ToPixelsX(kSheetMargin), units.ToPixelsY(kSheetMargin));
  m_Tabs->setGeometry(QRect(margin, m_Tabs->sizeHint()));
  const QSize button = units.ToPixels(kButtonWidth, kButtonHeight);
  const int top = m_Tabs->geometry().bottom() + 1 + margin.y();
  const int right = m_Tabs->geometry().right() + 1;
  m_Cancel->setGeometry(QRect(QPoint(right - button.width(), top), button));
  m_Ok->setGeometry(QRect(QPoint(m_Cancel->x() - units.ToPixelsX(kButtonGap) - button.width(), top), button));
  setFixedSize(right + margin.x(), top + button.height() + margin.y());
}

void CAboutPropSheet::OnInitDialog() {
  // With nothing to cancel, OK takes Cancel's place at the sheet's bottom right corner.
  m_Cancel->hide();
  m_Ok->move(m_Cancel->pos());
  m_Ok->update();
}

void ShowAboutSheet(const CHyperLink::Opener& opener) {
  CAboutPropSheet sheet(kAboutSheetCaption, nullptr, 0, opener);
  sheet.DoModal();
}

}  // namespace avimor::ui
