#include "ui/help/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace avimor::ui {

HelpWindow::HelpWindow(QWidget* parent, std::function<bool(const QUrl&)> openUrl)
    : QDialog(parent, Qt::Window), m_Browser(new QTextBrowser(this)), m_OpenUrl(std::move(openUrl)) {
  setObjectName("helpWindow");
  setWindowTitle(tr("Avimor Help"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  m_Browser->setObjectName("helpBrowser");
  m_Browser->setAccessibleName(tr("User guide"));
  // Links are followed here: within the guide the browser goes there, the others leave it.
  m_Browser->setOpenLinks(false);
  connect(m_Browser, &QTextBrowser::anchorClicked, this, &HelpWindow::OnLink);
  layout->addWidget(m_Browser, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* back = buttons->addButton(tr("&Back"), QDialogButtonBox::ActionRole);
  QPushButton* contents = buttons->addButton(tr("&Contents"), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Close);
  back->setEnabled(false);
  connect(back, &QPushButton::clicked, m_Browser, &QTextBrowser::backward);
  connect(m_Browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(contents, &QPushButton::clicked, this, [this] {
    QUrl first = m_Browser->source();
    first.setFragment({});
    m_Browser->setSource(first);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);

  const QScreen* shown = screen();
  const QSize room = shown != nullptr ? shown->availableGeometry().size() : QSize(760, 640);
  resize(QSize(760, 640).boundedTo(room * 9 / 10));
}

void HelpWindow::Show(const QUrl& url) {
  m_Browser->setSource(url);
  if (!url.fragment().isEmpty()) {
    m_Browser->scrollToAnchor(url.fragment());
  }
  show();
  raise();
  activateWindow();
}

void HelpWindow::OnLink(const QUrl& link) {
  const QUrl target = m_Browser->source().resolved(link);
  if (target.isLocalFile()) {
    Show(target);
  } else if (m_OpenUrl) {
    m_OpenUrl(target);
  }
}

}  // namespace avimor::ui
