#include "ui/widgets/extent_list_box.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

#include "core/lists/sorted_list.h"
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

// Every item is as wide as the list's extent, so the view's own scrolling range is the range a list
// box gets from its horizontal extent.
class ExtentDelegate : public QStyledItemDelegate {
 public:
  explicit ExtentDelegate(const CExtentListBox& list) : QStyledItemDelegate(nullptr), list_(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // With side texts an item reaches the list's right edge, where its side text is, so that a
    // click there selects it too.
    const int width = list_.ShowsSideTexts() ? std::max(list_.HorizontalExtent(), list_.viewport()->width())
                                             : list_.HorizontalExtent();
    return QSize(width, QStyledItemDelegate::sizeHint(option, index).height());
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString side = index.data(CExtentListBox::kSideTextRole).toString();
    if (side.isEmpty()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // The side texts line up at the item's right end: the list's right edge, or the end of the
    // widest line.
    const QStyleOptionViewItem& row = option;
    QStyledItemDelegate::paint(painter, row, index);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(row.rect.adjusted(0, 0, -ExtentList::kWidthMargin / 2, 0),
                      Qt::AlignRight | Qt::AlignVCenter, side);
    painter->restore();
  }
  void ExtentChanged(const QModelIndex& first) { emit sizeHintChanged(first); }

 private:
  const CExtentListBox& list_;
};

}  // namespace

CExtentListBox::CExtentListBox(bool sorted, QWidget* parent) : QListWidget(parent), m_Sorted(sorted) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setTextElideMode(Qt::ElideNone);
  setUniformItemSizes(true);
  auto* delegate = new ExtentDelegate(*this);
  delegate->setParent(this);
  setItemDelegate(delegate);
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
  m_ShownExtent = 0;
  ApplyExtent();
}

int CExtentListBox::Add(std::string_view bytes) {
  const ProgramChange change(m_ProgramChange);
  const int index = Insert(bytes);
  ApplyExtent();
  return index;
}

void CExtentListBox::AddAll(std::span<const std::string> entries) {
  const ProgramChange change(m_ProgramChange);
  if (!m_Sorted) {
    for (const std::string& entry : entries) {
      Insert(entry);
    }
  } else {
    // In order, so each entry lands after the last one: a fill into an empty list only appends.
    std::vector<std::string_view> ordered(entries.begin(), entries.end());
    std::stable_sort(ordered.begin(), ordered.end(), ListOrderLess);
    for (const std::string_view entry : ordered) {
      Insert(entry);
    }
  }
  ApplyExtent();
}

int CExtentListBox::Insert(std::string_view bytes) {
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
  const bool selected = index == Selection();
  delete takeItem(index);
  // A list box whose selected entry is deleted has no selection; Qt would select the next one.
  if (selected) {
    selectionModel()->clear();
  }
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
  // Of several selected entries, the one the user clicked last.
  if (currentItem() != nullptr && currentItem()->isSelected()) {
    return currentRow();
  }
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

int CExtentListBox::RowOf(std::string_view text) const {
  for (int row = 0; row < count(); ++row) {
    if (Text(row) == text) {
      return row;
    }
  }
  return -1;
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

int CExtentListBox::HorizontalExtent() const {
  return std::max(m_Extent.Extent(), m_ShownExtent);
}

void CExtentListBox::SetSideText(int row, const QString& text) {
  QListWidgetItem* entry = item(row);
  entry->setData(kSideTextRole, text.isEmpty() ? QVariant() : QVariant(text));
  // A screen reader reads the size with the entry, as the eye does.
  entry->setData(Qt::AccessibleTextRole, text.isEmpty() ? QVariant() : QVariant(entry->text() + ", " + text));
}

QString CExtentListBox::SideText(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry != nullptr ? entry->data(kSideTextRole).toString() : QString();
}

int CExtentListBox::SideGap() const {
  return fontMetrics().horizontalAdvance(QStringLiteral("    "));
}

void CExtentListBox::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  if (ShowsSideTexts()) {
    // The side texts follow the list's right edge.
    ApplyExtent();
  }
}

void CExtentListBox::FitShownTexts() {
  int widest = 0;
  for (int row = 0; row < count(); ++row) {
    const QString side = SideText(row);
    const int sideWidth = side.isEmpty() ? 0 : SideGap() + fontMetrics().horizontalAdvance(side);
    widest = std::max(widest, fontMetrics().horizontalAdvance(item(row)->text()) + sideWidth);
  }
  m_ShownExtent = widest == 0 ? 0 : widest + ExtentList::kWidthMargin;
  ApplyExtent();
}

void CExtentListBox::FitEntries() {
  m_ShownExtent = 0;
  ApplyExtent();
}

void CExtentListBox::ApplyExtent() {
  static_cast<ExtentDelegate*>(itemDelegate())->ExtentChanged(model()->index(0, 0));
}

void CExtentListBox::AllowSeveral() {
  m_Several = true;
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

bool CExtentListBox::IsSelectedAndShown(int row) const {
  // A row the find field hides is never acted on, whatever a Shift range took in.
  return row >= 0 && row < count() && item(row)->isSelected() && !isRowHidden(row);
}

std::vector<std::string> CExtentListBox::SelectedTexts() const {
  std::vector<std::string> texts;
  for (int row = 0; row < count(); ++row) {
    if (IsSelectedAndShown(row)) {
      texts.push_back(Text(row));
    }
  }
  return texts;
}

void CExtentListBox::SelectAlso(const std::vector<std::string>& texts) {
  if (!m_Several) {
    return;
  }
  const ProgramChange change(m_ProgramChange);
  for (int row = 0; row < count(); ++row) {
    if (std::find(texts.begin(), texts.end(), Text(row)) != texts.end()) {
      item(row)->setSelected(true);
    }
  }
}

QItemSelectionModel::SelectionFlags CExtentListBox::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
  if (!index.isValid()) {
    return QItemSelectionModel::NoUpdate;
  }
  if (m_Several) {
    return QListWidget::selectionCommand(index, event);
  }
  return QListWidget::selectionCommand(index, event) == QItemSelectionModel::NoUpdate
             ? QItemSelectionModel::NoUpdate
             : QItemSelectionModel::ClearAndSelect;
}

}  // namespace avimor::ui
