#include "ui/main/find_bar.h"

#include <QAction>
#include <QLabel>

#include "ui/qt_text.h"

namespace avimor::ui {

FindBar::FindBar(QWidget* window) : QToolBar(window), m_Field(new QLineEdit(this)) {
  setObjectName("findBar");
  setWindowTitle(tr("Find"));
  setAllowedAreas(Qt::TopToolBarArea);
  setFloatable(false);
  setMovable(false);

  // Ctrl+F is the field's keyboard path: Tab stays among the form's controls, and Alt+F opens the
  // File menu as it always did.
  auto* label = new QLabel(tr("Find:"), this);
  label->setBuddy(m_Field);
  addWidget(label);
  m_Field->setFocusPolicy(Qt::ClickFocus);
  m_Field->setObjectName("findField");
  m_Field->setAccessibleName(tr("Find aircraft"));
  m_Field->setAccessibleDescription(tr("Shows only the aircraft whose titles contain this text"));
  m_Field->setPlaceholderText(tr("Titles containing"));
  m_Field->setClearButtonEnabled(true);
  m_Field->setMaximumWidth(m_Field->fontMetrics().horizontalAdvance(QString(40, 'x')));
  m_Field->setWhatsThis(
      tr("Type part of a title to list only the aircraft whose titles contain it, in "
         "any capitals. Escape clears the field."));
  addWidget(m_Field);

  auto* find = new QAction(tr("Find Aircraft"), this);
  find->setObjectName("findCommand");
  find->setShortcut(QKeySequence::Find);
  find->setShortcutContext(Qt::WindowShortcut);
  window->addAction(find);
  connect(find, &QAction::triggered, this, [this] {
    m_Field->setFocus(Qt::ShortcutFocusReason);
    m_Field->selectAll();
  });

  auto* clear = new QAction(tr("Clear"), m_Field);
  clear->setShortcut(QKeySequence(Qt::Key_Escape));
  clear->setShortcutContext(Qt::WidgetShortcut);
  m_Field->addAction(clear);
  connect(clear, &QAction::triggered, m_Field, &QLineEdit::clear);

  connect(m_Field, &QLineEdit::textChanged, this, &FindBar::FilterChanged);
}

std::string FindBar::FilterText() const {
  return ToUtf8(m_Field->text());
}

}  // namespace avimor::ui
