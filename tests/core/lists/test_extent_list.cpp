/*
 * Checks the bookkeeping that keeps a list box's horizontal extent as wide as its widest item.
 * FakeListBox plays the list box: it holds the items and measures text, and ExtentList calls back
 * into it for widths. A case is a series of steps, and in each one the box does its own work
 * before ExtentList hears the result, so the two must stay in step item by item. After the last
 * step the recorded widths, the extent and the tab stops are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/lists/extent_list.h"
#include "core/lists/sorted_list.h"

namespace avimor {
namespace {

constexpr int kCharWidth = 10;

// A list box whose font draws every byte 10 pixels wide, so the 52-letter alphabet gives an
// average character width of (520 / 26 + 1) / 2 = 10, one dialog unit across is 2.5 pixels, and
// a tab moves to the next held tab stop (the stops repeat when one is held, as in a list box).
class FakeListBox : public ExtentListHost {
 public:
  FakeListBox(bool sorted, bool usesTabStops) : sorted_(sorted), usesTabStops_(usesTabStops) {}

  bool UsesTabStops() const override { return usesTabStops_; }
  // Counts bytes, not characters. Without tab stops a tab is as wide as any other byte, so "a\tb"
  // measures 30 pixels.
  int TextWidth(std::string_view text, std::span<const int> tabStops) const override {
    int x = 0;
    for (char c : text) {
      x = c == '\t' && !tabStops.empty() ? NextStop(x, tabStops) : x + kCharWidth;
    }
    return x;
  }
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  std::string ItemText(int index) const override { return items_.at(index); }

  // Returns where the text ended up, as ExtentList needs that index to file the width. In a sorted
  // box an equal text goes after those already held.
  int AddString(const std::string& text) {
    const auto at =
        sorted_ ? std::upper_bound(items_.begin(), items_.end(), text, ListOrderLess) : items_.end();
    // Worked out before the insertion, which invalidates the iterator.
    const int index = static_cast<int>(at - items_.begin());
    items_.insert(at, text);
    return index;
  }
  // Puts the text at the index given even in a sorted box. The index must lie between 0 and
  // ItemCount().
  int InsertString(int index, const std::string& text) {
    items_.insert(items_.begin() + index, text);
    return index;
  }
  // Returns the number of items left, or kListError with the list untouched when there is no such
  // item.
  int DeleteString(int index) {
    if (index < 0 || index >= ItemCount()) {
      return kListError;
    }
    items_.erase(items_.begin() + index);
    return ItemCount();
  }
  void ResetContent() { items_.clear(); }

 private:
  // Takes the first stop strictly beyond x, so a tab that begins on a stop still moves on. Past
  // the last stop it goes to the next multiple of that stop: with a single stop of 5 and x at 10,
  // (10 / 5 + 1) * 5 gives 15. The stops must not be empty, which TextWidth checks before calling.
  static int NextStop(int x, std::span<const int> stops) {
    for (int stop : stops) {
      if (stop > x) {
        return stop;
      }
    }
    // A last stop of zero or less would break the division below, so one character width is used
    // instead.
    const int every = stops.back() > 0 ? stops.back() : kCharWidth;
    return (x / every + 1) * every;
  }

  bool sorted_;
  bool usesTabStops_;
  std::vector<std::string> items_;
};

enum class Op { Add, Insert, FailAdd, FailAddSpace, Delete, SetTabStops };

// The adding steps use `text`, Insert and Delete use `index`, and SetTabStops uses `stops`, given
// in dialog units. The defaults let a row leave out what comes after the last field it needs.
struct Step {
  Op op;
  std::string text = {};
  int index = 0;
  std::vector<int> stops = {};
};

// `widths` follows the order of the items in the box, which for a sorted box is not the order of
// adding. `tabStops` is in pixels, unlike the stops in a step.
struct ExtentCase {
  std::string name;
  bool sorted;
  bool usesTabStops;
  std::vector<Step> steps;
  std::vector<int> widths;
  int extent;
  std::vector<int> tabStops = {};
};

// A text as wide as `pixels`, one letter every 10 pixels.
std::string TextOfWidth(int pixels, char letter = 'w') {
  // The division drops any remainder, so ask for multiples of 10: 105 would give a text 100 pixels
  // wide.
  return std::string(static_cast<std::size_t>(pixels / kCharWidth), letter);
}

class ExtentListTest : public testing::TestWithParam<ExtentCase> {
 protected:
  // Runs each step as the widget does: first the list box's own work, then the bookkeeping.
  void Run(FakeListBox& box, ExtentList& extent, const Step& step) {
    switch (step.op) {
      case Op::Add:
        extent.StringAdded(box.AddString(step.text), step.text);
        break;
      case Op::Insert:
        extent.StringAdded(box.InsertString(step.index, step.text), step.text);
        break;
      case Op::FailAdd:
        extent.StringAdded(kListError, step.text);
        // The box is left alone and only the error code is passed on, as if it had refused the
        // text. Recording a width here would leave one more width than there are items.
        break;
      case Op::FailAddSpace:
        extent.StringAdded(kListErrorSpace, step.text);
        break;
      case Op::Delete:
        // The second argument is the box's answer, by which ExtentList can tell a failed deletion
        // from one that leaves fewer items.
        extent.StringDeleted(step.index, box.DeleteString(step.index));
        break;
      case Op::SetTabStops:
        EXPECT_EQ(extent.SetTabStops(step.stops), box.UsesTabStops());
        break;
    }
  }
};

TEST_P(ExtentListTest, ExtentFitsTheWidestItem) {
  const ExtentCase& c = GetParam();
  FakeListBox box(c.sorted, c.usesTabStops);
  // Created after the box, so the box outlives it; ExtentList measures through that object.
  ExtentList extent(box);
  for (const Step& step : c.steps) {
    Run(box, extent, step);
  }
  EXPECT_EQ(extent.Widths(), c.widths);
  EXPECT_EQ(extent.Extent(), c.extent);
  EXPECT_EQ(extent.TabStops(), c.tabStops);
}

// An item's width is its text plus 6 pixels, so "a" gives 16 and 200 pixels of text give 206. In
// the sorted case "bbbbbbbb" goes between "a" and "c", and its 86 must be recorded in the middle.
// With a tab stop at 40, "a" ends at 10, the tab moves to 40 and "b" ends at 50, which gives 56.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtentListTest,
    testing::Values(
        ExtentCase{"WideItemSetsTheExtentAndItsDeletionRestoresIt",
                   true,
                   false,
                   {{Op::Add, "a"}, {Op::Add, TextOfWidth(200)}, {Op::Delete, {}, 1}},
                   {16},
                   16},
        ExtentCase{
            "WideItemAddedLast", true, false, {{Op::Add, "a"}, {Op::Add, TextOfWidth(200)}}, {16, 206}, 206},
        ExtentCase{"DeletingOneOfTwoWidestKeepsTheExtent",
                   false,
                   false,
                   {{Op::Add, TextOfWidth(100)},
                    {Op::Add, "b"},
                    {Op::Add, TextOfWidth(100, 'x')},
                    {Op::Delete, {}, 0}},
                   {16, 106},
                   106},
        ExtentCase{"DeletingANarrowItemKeepsTheExtent",
                   false,
                   false,
                   {{Op::Add, TextOfWidth(100)}, {Op::Add, "b"}, {Op::Delete, {}, 1}},
                   {106},
                   106},
        ExtentCase{"SortedAddRecordsAtItsSortedIndex",
                   true,
                   false,
                   {{Op::Add, "a"}, {Op::Add, "c"}, {Op::Add, "bbbbbbbb"}},
                   {16, 86, 16},
                   86},
        ExtentCase{"DeletingTheMiddleItemRemovesItsWidth",
                   true,
                   false,
                   {{Op::Add, "a"}, {Op::Add, "c"}, {Op::Add, "bbbbbbbb"}, {Op::Delete, {}, 1}},
                   {16, 16},
                   16},
        ExtentCase{"InsertMovesLaterWidthsUp",
                   false,
                   false,
                   {{Op::Add, "aa"}, {Op::Add, "b"}, {Op::Insert, "cccc", 1}},
                   {26, 46, 16},
                   46},
        ExtentCase{"FailedAddsRecordNothing",
                   true,
                   false,
                   {{Op::Add, "abc"}, {Op::FailAdd, TextOfWidth(300)}, {Op::FailAddSpace, TextOfWidth(400)}},
                   {36},
                   36},
        ExtentCase{
            "FailedDeleteChangesNothing", true, false, {{Op::Add, "abc"}, {Op::Delete, {}, 5}}, {36}, 36},
        ExtentCase{
            "DeletingTheLastItemLeavesNoExtent", true, false, {{Op::Add, "abc"}, {Op::Delete, {}, 0}}, {}, 0},
        ExtentCase{"TabStopsRefusedWithoutTheStyle",
                   true,
                   false,
                   {{Op::Add, "a\tb"}, {Op::SetTabStops, {}, 0, {16}}},
                   {36},
                   36},
        // With the style: the first measurement takes the default stop of 2 dialog units (5 pixels):
        // "a" ends at 10, the tab moves to 15, "b" ends at 25.
        ExtentCase{"DefaultTabStopOnFirstMeasurement", false, true, {{Op::Add, "a\tb"}}, {31}, 31, {5}},
        // 16 dialog units are (16 * 10 + 2) / 4 = 40 pixels; every item is measured again.
        ExtentCase{"SettingTabStopsMeasuresEveryItemAgain",
                   false,
                   true,
                   {{Op::Add, "a\tb"}, {Op::Add, "cc"}, {Op::SetTabStops, {}, 0, {16}}},
                   {56, 26},
                   56,
                   {40}},
        ExtentCase{"SettingNoTabStopsFallsBackToTheDefault",
                   false,
                   true,
                   {{Op::SetTabStops, {}, 0, {16}}, {Op::Add, "a\tb"}, {Op::SetTabStops, {}, 0, {}}},
                   {31},
                   31,
                   {5}}),
    [](const testing::TestParamInfo<ExtentCase>& info) { return info.param.name; });

TEST(ExtentListResetTest, ClearingForgetsTheWidthsAndTheExtent) {
  FakeListBox box(true, false);
  ExtentList extent(box);
  extent.StringAdded(box.AddString(TextOfWidth(300)), TextOfWidth(300));
  extent.StringAdded(box.AddString("b"), "b");

  // Clearing the box does not tell ExtentList anything, so both have to be reset.
  box.ResetContent();
  extent.Reset();
  EXPECT_TRUE(extent.Widths().empty());
  EXPECT_EQ(extent.Extent(), 0);

  // Refilled, the list is measured afresh: the old wide item no longer counts.
  extent.StringAdded(box.AddString("cc"), "cc");
  // Two letters make 20 pixels, plus 6. The 306 of the old item would show here if it had survived
  // the reset.
  EXPECT_EQ(extent.Widths(), std::vector<int>{26});
  EXPECT_EQ(extent.Extent(), 26);
  extent.StringDeleted(0, box.DeleteString(0));
  EXPECT_EQ(extent.Extent(), 0);
}

}  // namespace
}  // namespace avimor
