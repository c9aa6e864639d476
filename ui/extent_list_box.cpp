#include "ui/extent_list_box.h"

#include <QScrollBar>

#include <algorithm>

#include "core/sorted_list.h"
#include "core/text_compare.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

std::string_view BytesOf(const QListWidgetItem& item, QByteArray& holder) {
  holder = item.data(CExtentListBox::kBytesRole).toByteArray();
  return std::string_view(holder.constData(), static_cast<std::size_t>(holder.size()));
}

// Runs a change of the program's own, so that the selection signal it causes is not the user's.
class ProgramChange {
 public:
  explicit ProgramChange(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~ProgramChange() { flag_ = old_; }
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

CExtentListBox::CExtentListBox(bool sorted, QWidget* parent) : QListWidget(parent), m_Sorted(sorted) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (!m_ProgramChange) {
      emit SelChange();
    }
  });
}

void CExtentListBox::Reset() {
  const ProgramChange change(m_ProgramChange);
  clear();
  m_Extent.Reset();
  ApplyExtent();
}

int CExtentListBox::Add(std::string_view bytes) {
  const ProgramChange change(m_ProgramChange);
  int index = count();
  if (m_Sorted) {
    // After every entry that does not come later, so equal entries keep the order they came in.
    int low = 0;
    int high = count();
    QByteArray holder;
    while (low < high) {
      const int middle = (low + high) / 2;
      if (ListOrderLess(bytes, BytesOf(*item(middle), holder))) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    index = low;
  }
  auto* entry = new QListWidgetItem(DisplayText(bytes));
  entry->setData(kBytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  insertItem(index, entry);
  m_Extent.StringAdded(index, bytes);
  ApplyExtent();
  return index;
}

int CExtentListBox::FindPrefix(std::string_view text) const {
  QByteArray holder;
  for (int i = 0; i < count(); ++i) {
    if (StartsWithNoCase(BytesOf(*item(i), holder), text)) {
      return i;
    }
  }
  return -1;
}

int CExtentListBox::Delete(int index) {
  if (index < 0 || index >= count()) {
    return -1;
  }
  const ProgramChange change(m_ProgramChange);
  delete takeItem(index);
  const int left = count();
  m_Extent.StringDeleted(index, left);
  ApplyExtent();
  return left;
}

std::string CExtentListBox::Text(int index) const {
  const QListWidgetItem* entry = item(index);
  if (entry == nullptr) {
    return {};
  }
  QByteArray holder;
  return std::string(BytesOf(*entry, holder));
}

int CExtentListBox::Selection() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void CExtentListBox::Select(int index) {
  const ProgramChange change(m_ProgramChange);
  if (index >= 0 && index < count()) {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else {
    clearSelection();
  }
}

int CExtentListBox::TextWidth(std::string_view text, std::span<const int>) const {
  return fontMetrics().horizontalAdvance(DisplayText(text));
}

void CExtentListBox::ApplyExtent() {
  updateGeometries();
}

void CExtentListBox::updateGeometries() {
  QListWidget::updateGeometries();
  // The range a list box gets from its horizontal extent, whatever the items' own sizes say.
  QScrollBar* bar = horizontalScrollBar();
  const int page = viewport()->width();
  bar->setRange(0, std::max(0, m_Extent.Extent() - page));
  bar->setPageStep(page);
  bar->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
}

QItemSelectionModel::SelectionFlags CExtentListBox::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
  if (!index.isValid()) {
    return QItemSelectionModel::NoUpdate;
  }
  return QListWidget::selectionCommand(index, event) == QItemSelectionModel::NoUpdate
             ? QItemSelectionModel::NoUpdate
             : QItemSelectionModel::ClearAndSelect;
}

}  // namespace avimor::ui
