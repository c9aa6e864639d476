// CExtentListBox keeps a list box's selection through deletions: deleting the selected entry leaves
// no selection (Qt's own list would select the next entry), deleting another keeps the selection
// on its entry.
#include <gtest/gtest.h>

#include <ostream>

#include <QSignalSpy>

#include "ui/widgets/extent_list_box.h"

namespace avimor::test {
namespace {

using ui::CExtentListBox;

struct DeletionCase {
  const char* name;
  int selected;
  int deleted;
  const char* stillSelected;  // nullptr: no selection
  friend void PrintTo(const DeletionCase& row, std::ostream* out) { *out << row.name; }
};

class ListSelectionTest : public testing::TestWithParam<DeletionCase> {};

TEST_P(ListSelectionTest, DeletingTheSelectedEntryLeavesNoSelection) {
  CExtentListBox list(true, nullptr);
  for (const char* text : {"Alpha", "Bravo", "Charlie", "Delta"}) {
    list.Add(text);
  }
  list.show();
  list.Select(GetParam().selected);
  const QSignalSpy userChanges(&list, &CExtentListBox::SelChange);
  EXPECT_EQ(list.Delete(GetParam().deleted), 3);
  if (GetParam().stillSelected == nullptr) {
    EXPECT_EQ(list.Selection(), -1);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.currentRow(), -1);
  } else {
    ASSERT_GE(list.Selection(), 0);
    EXPECT_EQ(list.Text(list.Selection()), GetParam().stillSelected);
  }
  EXPECT_EQ(userChanges.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Deletions, ListSelectionTest,
                         testing::Values(DeletionCase{"SelectedFirst", 0, 0, nullptr},
                                         DeletionCase{"SelectedInTheMiddle", 1, 1, nullptr},
                                         DeletionCase{"SelectedLast", 3, 3, nullptr},
                                         DeletionCase{"AnotherBeforeIt", 2, 0, "Charlie"},
                                         DeletionCase{"AnotherAfterIt", 1, 3, "Bravo"}),
                         [](const testing::TestParamInfo<DeletionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor::test
