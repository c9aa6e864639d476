// CExtentListBox: the list of the main view's two aircraft lists and the Panels dialog's lists.
// Its horizontal scrolling range always fits its widest item, and each item keeps the bytes it was
// added with, which the core gets back; the item shows them decoded for reading.
#pragma once

#include <QListWidget>

#include <string>
#include <vector>

#include "core/lists/aircraft_list.h"
#include "core/lists/extent_list.h"

namespace avimor::ui {

class CExtentListBox : public QListWidget, public AircraftList, private ExtentListHost {
  Q_OBJECT

 public:
  // The role under which each item keeps its original bytes (a QByteArray).
  static constexpr int kBytesRole = Qt::UserRole;
  // The role of a text shown beside an item, right-aligned in a column of its own (its size).
  static constexpr int kSideTextRole = Qt::UserRole + 1;

  // A sorted list keeps its entries in the order the core's sorted lists use; an unsorted one
  // appends them.
  CExtentListBox(bool sorted, QWidget* parent);

  // AircraftList: what the core fills and reads.
  void Reset() override;
  int Add(std::string_view bytes) override;
  // The whole batch in place with one layout: the extent is applied once, after the last entry.
  void AddAll(std::span<const std::string> entries) override;
  int FindPrefix(std::string_view text) const override;
  int Delete(int index) override;
  int Count() const override { return count(); }
  std::string Text(int index) const override;
  int Selection() const override;

  // The row holding exactly this text; -1 when none does.
  int RowOf(std::string_view text) const;
  // Selects an entry, or none for -1, as the program does it: no SelChange follows.
  void Select(int index);
  // Lets the user select several entries with Shift and Ctrl, as an extended-selection list box.
  void AllowSeveral();
  // True when the row is selected and shown (not hidden by the find field).
  bool IsSelectedAndShown(int row) const;
  // The selected entries' texts that are shown, in list order.
  std::vector<std::string> SelectedTexts() const;
  // Selects the entries with these texts too, as the program does it (no SelChange follows); the
  // current entry stays the current one. Nothing unless several entries may be selected.
  void SelectAlso(const std::vector<std::string>& texts);
  // The text shown right-aligned beside an item; an empty one takes it away.
  void SetSideText(int row, const QString& text);
  QString SideText(int row) const;
  // The horizontal extent in pixels: the widest item's text width plus a margin, or the widest
  // item and side text together when side texts are shown.
  int HorizontalExtent() const;
  // Fits the scrolling range to the items with their side texts; FitEntries goes back to the
  // entries' own extent.
  void FitShownTexts();
  void FitEntries();
  // The room between an item's text and its side text, at the least.
  int SideGap() const;
  // True from FitShownTexts to FitEntries: the items reach at least to the list's right edge.
  bool ShowsSideTexts() const { return m_ShownExtent > 0; }

 signals:
  // The user changed the selection (a click or a key), never the program.
  void SelChange();

 protected:
  // As in a list box, a click always selects the item clicked, and never clears the selection.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  // ExtentListHost: how the bookkeeping measures this list.
  void resizeEvent(QResizeEvent* event) override;
  bool UsesTabStops() const override { return false; }
  int TextWidth(std::string_view text, std::span<const int> tabStops) const override;
  int ItemCount() const override { return count(); }
  std::string ItemText(int index) const override { return Text(index); }

  // Puts one entry in its place and records its width, without laying the list out again.
  int Insert(std::string_view bytes);
  void ApplyExtent();

  bool m_Sorted;
  bool m_Several = false;
  ExtentList m_Extent{*this};
  int m_ShownExtent = 0;  // the widest shown text plus the margin, from the last FitShownTexts
  bool m_ProgramChange = false;
};

}  // namespace avimor::ui
