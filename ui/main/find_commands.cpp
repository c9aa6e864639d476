// The main view's find bar: the lists keep every entry, and the rows whose titles do not contain
// the find text are hidden, so that the core's list operations see the lists as they always were.
// A selection the find text hides is given up, as if nothing had been selected.
#include <QListWidget>

#include "core/filter/title_filter.h"
#include "ui/main/avimor_view.h"
#include "ui/main/find_bar.h"
#include "ui/main/main_frame.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::ui {

void CAvimorView::BindFindBar() {
  // Beside the toolbar, in its row, so that the frame still fits the form on an 800 by 600 screen.
  m_FindBar = new FindBar(&m_Frame);
  m_Frame.addToolBar(Qt::TopToolBarArea, m_FindBar);
  // The bar sits in the frame but belongs to this view: a view built again on another prefix
  // brings its own.
  connect(this, &QObject::destroyed, m_FindBar, [bar = m_FindBar] { delete bar; });
  m_FindBar->setMaximumHeight(m_Frame.Toolbar().sizeHint().height());
  connect(m_FindBar, &FindBar::FilterChanged, this, [this] { Command([this] { OnFilterChanged(); }); });
  for (CExtentListBox* list : {m_Available, m_Mothballed}) {
    // Entries added later (a refill, a Mothball, a Roll Out) are shown or hidden as they come.
    connect(list->model(), &QAbstractItemModel::rowsInserted, this,
            [this, list](const QModelIndex&, int first, int last) { ShowMatchingRows(*list, first, last); });
  }
}

void CAvimorView::ShowMatchingRows(CExtentListBox& list, int first, int last) {
  const TitleFilter filter(m_FindBar->FilterText(), m_Settings.m_ShowMultiple);
  for (int row = first; row <= last; ++row) {
    list.setRowHidden(row, !filter.Matches(list.Text(row)));
  }
}

void CAvimorView::OnFilterChanged() {
  bool selectionHidden = false;
  for (CExtentListBox* list : {m_Available, m_Mothballed}) {
    ShowMatchingRows(*list, 0, list->Count() - 1);
    const int selected = list->Selection();
    selectionHidden = selectionHidden || (selected >= 0 && list->isRowHidden(selected));
  }
  if (selectionHidden) {
    m_Available->Select(-1);
    m_Mothballed->Select(-1);
    ForgetSelection();
  }
}

}  // namespace avimor::ui
