// CExtentListBox: a list whose horizontal scrolling range fits its widest item, whose items keep
// their bytes, and which tells the user's selection changes from the program's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui_support/qt_printers.h"
#include "ui/qt_text.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::test {
namespace {

using ui::CExtentListBox;

class ExtentListBoxTest : public testing::Test {
 protected:
  ExtentListBoxTest() {
    list_.resize(200, 300);
    list_.show();
  }
  // The view lays its items out when events are next handled.
  int ScrollRange() {
    QCoreApplication::processEvents();
    return list_.horizontalScrollBar()->maximum();
  }
  int Width(std::string_view text) const {
    return list_.fontMetrics().horizontalAdvance(ui::DisplayText(text));
  }
  QStringList Shown() const {
    QStringList texts;
    for (int i = 0; i < list_.count(); ++i) {
      texts << list_.item(i)->text();
    }
    return texts;
  }

  CExtentListBox list_{true, nullptr};
};

TEST_F(ExtentListBoxTest, ExtentFollowsTheWidestItemThroughAddsAndDeletes) {
  const std::string wide(60, 'W');
  list_.Add("a");
  EXPECT_EQ(list_.HorizontalExtent(), Width("a") + 6);
  const int wideIndex = list_.Add(wide);
  EXPECT_EQ(list_.HorizontalExtent(), Width(wide) + 6);
  EXPECT_EQ(ScrollRange(), Width(wide) + 6 - list_.viewport()->width());
  EXPECT_EQ(list_.Delete(wideIndex), 1);
  EXPECT_EQ(list_.HorizontalExtent(), Width("a") + 6);
  EXPECT_EQ(ScrollRange(), 0);
}

TEST_F(ExtentListBoxTest, SortedAddsRecordTheWidthAtTheSortedPlace) {
  const std::string wide = "Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm Mooney";
  list_.Add("Zlin");
  list_.Add("Aero");
  EXPECT_EQ(list_.Add(wide), 1);
  EXPECT_EQ(list_.Add("!<Unnamed>"), 0);
  EXPECT_EQ(list_.Add("737"), 1);
  EXPECT_EQ(list_.Add("aero"), 3);  // after the equal entry
  EXPECT_EQ(Shown(),
            QStringList({"!<Unnamed>", "737", "Aero", "aero", QString::fromStdString(wide), "Zlin"}));
  list_.Delete(4);
  EXPECT_EQ(list_.HorizontalExtent(),
            std::max({Width("!<Unnamed>"), Width("737"), Width("Aero"), Width("aero"), Width("Zlin")}) + 6);
}

// A batch leaves the list as adding its entries one by one does: the same items in the same order,
// the same recorded widths and extent, and the view's scrolling range follows the extent.
struct BatchCase {
  std::string name;
  bool sorted;
  std::vector<std::string> held;
  std::vector<std::string> batch;
};

class ExtentListBoxBatchTest : public testing::TestWithParam<BatchCase> {};

TEST_P(ExtentListBoxBatchTest, EndsAsAddsOneByOne) {
  CExtentListBox batched(GetParam().sorted, nullptr);
  CExtentListBox oneByOne(GetParam().sorted, nullptr);
  for (CExtentListBox* list : {&batched, &oneByOne}) {
    list->resize(200, 300);
    list->show();
    for (const std::string& text : GetParam().held) {
      list->Add(text);
    }
  }
  batched.AddAll(GetParam().batch);
  for (const std::string& text : GetParam().batch) {
    oneByOne.Add(text);
  }
  ASSERT_EQ(batched.Count(), oneByOne.Count());
  for (int i = 0; i < batched.Count(); ++i) {
    EXPECT_EQ(batched.Text(i), oneByOne.Text(i)) << i;
    EXPECT_EQ(batched.item(i)->text(), oneByOne.item(i)->text()) << i;
  }
  EXPECT_EQ(batched.HorizontalExtent(), oneByOne.HorizontalExtent());
  QCoreApplication::processEvents();
  EXPECT_EQ(batched.horizontalScrollBar()->maximum(), oneByOne.horizontalScrollBar()->maximum());
  EXPECT_GT(batched.horizontalScrollBar()->maximum(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtentListBoxBatchTest,
    testing::Values(
        BatchCase{
            "SortedIntoAnEmptyList", true, {}, {"Zlin", "aero", std::string(70, 'W'), "Aero", "!x", "737"}},
        BatchCase{
            "SortedAmongHeldEntries", true, {"Aero", "Mooney"}, {"aero", "Beech", std::string(70, 'W')}},
        BatchCase{"UnsortedAppends", false, {"Zlin"}, {"Mooney", std::string(70, 'W'), "Aero"}}),
    [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST_F(ExtentListBoxTest, ResetEmptiesTheListAndItsExtent) {
  list_.Add(std::string(80, 'W'));
  list_.Reset();
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.HorizontalExtent(), 0);
  list_.Add("ab");
  EXPECT_EQ(list_.HorizontalExtent(), Width("ab") + 6);
}

TEST_F(ExtentListBoxTest, ItemsKeepTheirBytesAndShowThemDecoded) {
  const std::string latin =
      "Fokker Dr.I \xDC"
      "bung";
  const std::string utf8 =
      "Bf 109 \xC3\x9C"
      "bung";
  list_.Add(latin);
  list_.Add(utf8);
  EXPECT_EQ(list_.Text(0), utf8);
  EXPECT_EQ(list_.Text(1), latin);
  EXPECT_EQ(Shown(), QStringList({QString::fromUtf8("Bf 109 \u00DCbung"),
                                  QString::fromUtf8("Fokker Dr.I \u00DCbung")}));
  EXPECT_EQ(list_.FindPrefix("fokker dr.i \xDC"), 1);
  EXPECT_EQ(list_.FindPrefix("Fokker Dr.I \xC3\x9C"), -1);
}

TEST_F(ExtentListBoxTest, DeletingAnEntryThatIsNotThereChangesNothing) {
  list_.Add("Aero");
  EXPECT_EQ(list_.Delete(1), -1);
  EXPECT_EQ(list_.Delete(-1), -1);
  EXPECT_EQ(list_.Count(), 1);
  EXPECT_EQ(list_.Text(5), "");
}

TEST_F(ExtentListBoxTest, OnlyTheUsersSelectionChangesAreSignalled) {
  list_.Add("Aero");
  list_.Add("Zlin");
  QSignalSpy changes(&list_, &CExtentListBox::SelChange);
  list_.Select(1);
  list_.Add("Mooney");
  list_.Select(-1);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(list_.Selection(), -1);

  QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, list_.visualItemRect(list_.item(2)).center());
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(list_.Selection(), 2);
  QTest::keyClick(&list_, Qt::Key_Up);
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(list_.Selection(), 1);
}

TEST_F(ExtentListBoxTest, AClickNeverClearsTheSelection) {
  list_.Add("Aero");
  list_.Add("Zlin");
  const QPoint onAero = list_.visualItemRect(list_.item(0)).center();
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, onAero);
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::ControlModifier, onAero);
  EXPECT_EQ(list_.Selection(), 0);
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, QPoint(10, 250));
  EXPECT_EQ(list_.Selection(), 0);
}

}  // namespace
}  // namespace avimor::test
