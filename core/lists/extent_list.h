// The bookkeeping of the extent list box: a list box whose horizontal scrolling range always fits
// its widest item. The widget does the list box's own work and tells this class the outcome; the
// class keeps one recorded width per item and the extent the widget is to show.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace avimor {

// What the bookkeeping needs from the list box it serves.
class ExtentListHost {
 public:
  virtual ~ExtentListHost() = default;
  // Whether the list box expands tabs (the tab stop style). Without it tab stops are refused.
  virtual bool UsesTabStops() const = 0;
  // The width in pixels of `text` in the list box's font. `tabStops` (pixels) are the stops to
  // expand tabs at; they are empty for a list box without the tab stop style.
  virtual int TextWidth(std::string_view text, std::span<const int> tabStops) const = 0;
  virtual int ItemCount() const = 0;
  virtual std::string ItemText(int index) const = 0;
};

// The list box results that mean a string was not added.
inline constexpr int kListError = -1;
inline constexpr int kListErrorSpace = -2;

class ExtentList {
 public:
  // Pixels added to every measured text width.
  static constexpr int kWidthMargin = 6;
  // The tab stops a tab stop list box gets when none are held: one every 2 dialog units.
  static constexpr int kDefaultTabStop = 2;

  explicit ExtentList(const ExtentListHost& host) : host_(host) {}

  // After the list box added or inserted `text`: `result` is its answer, the index the string now
  // stands at (its sorted place in a sorted list), or kListError / kListErrorSpace.
  void StringAdded(int result, std::string_view text);
  // After the list box deleted item `index`: `result` is the number of items left, or kListError.
  void StringDeleted(int index, int result);
  // Sets tab stops given in dialog units and measures every item again. Returns the list box's
  // answer: false, with nothing recorded, when it does not use tab stops.
  bool SetTabStops(std::span<const int> dialogUnits);
  // After the list box was emptied: no widths are held and the extent is 0.
  void Reset();

  // The horizontal extent the list box is to have: the widest recorded width.
  int Extent() const { return maxWidth_; }
  const std::vector<int>& Widths() const { return widths_; }
  // The tab stops held, in pixels.
  const std::vector<int>& TabStops() const { return tabStops_; }

 private:
  void RecordWidth(int index, std::string_view text);
  void RemeasureAll();
  void HoldTabStops(std::span<const int> dialogUnits);

  const ExtentListHost& host_;
  std::vector<int> widths_;
  int maxWidth_ = 0;
  std::vector<int> tabStops_;
};

}  // namespace avimor
