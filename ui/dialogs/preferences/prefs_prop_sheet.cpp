#include "ui/dialogs/preferences/prefs_prop_sheet.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/dialogs/preferences/prefs_page_arc.h"
#include "ui/dialogs/preferences/prefs_page_gen.h"
#include "ui/dialogs/preferences/prefs_page_menu.h"

namespace avimor::ui {

CPrefsPropSheet::CPrefsPropSheet(const QString& caption, QWidget* parent, int firstPage,
                                 PreferencesPages& pages, const PrefsSheetServices& services)
    : QDialog(parent), m_Services(services), m_FirstPage(firstPage) {
  setObjectName("CPrefsPropSheet");
  setWindowTitle(caption);
  m_Tabs = new QTabWidget(this);
  m_PageGen = new CPrefsPageGen(pages.general, services.pickers, services.drives, this);
  m_PageMenu = new CPrefsPageMenu(pages.apps, services.pickers, services.messages, services.drives, this);
  m_PageArc = new CPrefsPageArc(pages.archives, services.pickers, services.drives, this);
  for (CPrefsPage* page : {static_cast<CPrefsPage*>(m_PageGen), static_cast<CPrefsPage*>(m_PageArc),
                           static_cast<CPrefsPage*>(m_PageMenu)}) {
    m_Tabs->addTab(page, page->windowTitle());
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPrefsPropSheet::OnOK);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_Tabs);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

CPrefsPropSheet::~CPrefsPropSheet() = default;

CPrefsPage& CPrefsPropSheet::Page(int index) const {
  return *static_cast<CPrefsPage*>(m_Tabs->widget(index));
}

void CPrefsPropSheet::showEvent(QShowEvent* event) {
  if (m_ActivePage < 0) {
    m_Tabs->setCurrentIndex(m_FirstPage);
    m_ActivePage = m_FirstPage;
    Page(m_ActivePage).OnSetActive();
    connect(m_Tabs, &QTabWidget::currentChanged, this, &CPrefsPropSheet::OnTabChanged);
  }
  QDialog::showEvent(event);
}

void CPrefsPropSheet::OnTabChanged(int index) {
  Page(m_ActivePage).OnKillActive();
  m_ActivePage = index;
  Page(m_ActivePage).OnSetActive();
}

void CPrefsPropSheet::OnOK() {
  Page(m_ActivePage).OnKillActive();
  accept();
}

void CPrefsPropSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    m_Services.openHelp();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace avimor::ui
