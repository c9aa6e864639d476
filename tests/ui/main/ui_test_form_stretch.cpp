// A window larger than the form: the lists take the extra width and height, the pictures and the
// buttons keep their size and places relative to each other. A smaller one scrolls the form.
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "resources/resource_ids.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/widgets/form_stretch.h"

namespace avimor::test {
namespace {

using namespace resources;
using ui::FormColumn;

const QRect kMiddle(251, 20, 231, 415);

struct PlaceRow {
  const char* name;
  QRect designed;
  FormColumn column;
  QSize extra;
  QRect stretched;
};

class StretchedPlaceTest : public testing::TestWithParam<PlaceRow> {};

TEST_P(StretchedPlaceTest, FollowsTheColumnOfTheControl) {
  EXPECT_EQ(ui::ColumnOf(GetParam().designed, kMiddle), GetParam().column);
  EXPECT_EQ(ui::StretchedPlace(GetParam().designed, GetParam().column, GetParam().extra),
            GetParam().stretched);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, StretchedPlaceTest,
    testing::Values(PlaceRow{"LeftListTakesHalfTheWidthAndAllTheHeight", QRect(24, 31, 207, 392),
                             FormColumn::kLeft, QSize(100, 50), QRect(24, 31, 257, 442)},
                    PlaceRow{"RightListMovesByHalfAndTakesTheOtherHalf", QRect(500, 31, 207, 392),
                             FormColumn::kRight, QSize(100, 50), QRect(550, 31, 257, 442)},
                    PlaceRow{"OddWidthGivesTheRightListTheOddPixel", QRect(500, 31, 207, 392),
                             FormColumn::kRight, QSize(101, 0), QRect(550, 31, 258, 392)},
                    PlaceRow{"LeftOfOddWidth", QRect(24, 31, 207, 392), FormColumn::kLeft, QSize(101, 0),
                             QRect(24, 31, 257, 392)},
                    PlaceRow{"ButtonMovesByHalfTheWidthOnly", QRect(267, 190, 75, 23), FormColumn::kMiddle,
                             QSize(100, 50), QRect(317, 190, 75, 23)},
                    PlaceRow{"SmallerWindowChangesNothing", QRect(24, 31, 207, 392), FormColumn::kLeft,
                             QSize(-40, -30), QRect(24, 31, 207, 392)},
                    PlaceRow{"OnlyTallerGrowsTheListsOnly", QRect(500, 31, 207, 392), FormColumn::kRight,
                             QSize(-10, 30), QRect(500, 31, 207, 422)}),
    [](const testing::TestParamInfo<PlaceRow>& row) { return row.param.name; });

struct ColumnRow {
  const char* name;
  QRect place;
  FormColumn column;
};

class ColumnOfTest : public testing::TestWithParam<ColumnRow> {};

TEST_P(ColumnOfTest, ControlsTouchingTheMiddleColumnBelongToIt) {
  EXPECT_EQ(ui::ColumnOf(GetParam().place, kMiddle), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ColumnOfTest,
    testing::Values(ColumnRow{"EndsJustLeftOfIt", QRect(10, 0, 241, 10), FormColumn::kLeft},
                    ColumnRow{"EndsOnItsFirstColumn", QRect(10, 0, 242, 10), FormColumn::kMiddle},
                    ColumnRow{"StartsOnItsLastColumn", QRect(481, 0, 20, 10), FormColumn::kMiddle},
                    ColumnRow{"StartsJustRightOfIt", QRect(482, 0, 20, 10), FormColumn::kRight}),
    [](const testing::TestParamInfo<ColumnRow>& row) { return row.param.name; });

class FormStretchWindowTest : public WindowTest {
 protected:
  // The geometry of every control of the form, by object name and group title.
  std::map<QString, QRect> Places() const {
    std::map<QString, QRect> places;
    for (const QWidget* child : View().Form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const auto* group = qobject_cast<const QGroupBox*>(child);
      places[group != nullptr ? group->title() : child->objectName()] = child->geometry();
    }
    return places;
  }
  void ResizeBy(QSize change) {
    Frame().resize(Frame().size() + change);
    QTest::qWait(1);
    QCoreApplication::processEvents();
  }
};

TEST_F(FormStretchWindowTest, ListsGrowWithTheWindowAndTheMiddleKeepsItsShape) {
  OpenWindow();
  const auto before = Places();
  const QSize formBefore = View().Form().size();
  ResizeBy(QSize(300, 200));
  const QSize extra = View().Form().size() - formBefore;
  ASSERT_EQ(extra, QSize(300, 200)) << "the form does not fill the larger view";
  const auto after = Places();
  for (const char* list : {"IDC_AVAILABLE", "IDC_MOTHBALLED", "Available Aircraft", "Mothballed Aircraft"}) {
    SCOPED_TRACE(list);
    EXPECT_EQ(after.at(list).size(), before.at(list).size() + QSize(150, 200));
    EXPECT_EQ(after.at(list).top(), before.at(list).top());
  }
  EXPECT_EQ(after.at("IDC_AVAILABLE").left(), before.at("IDC_AVAILABLE").left());
  EXPECT_EQ(after.at("IDC_MOTHBALLED").left(), before.at("IDC_MOTHBALLED").left() + 150);
  for (const char* middle : {"IDC_ACFT_PICTURE", "IDC_PANEL_PICTURE", "Storage", "Maintenance",
                             "IDC_BUTTON_MOTHBALL", "IDC_BUTTON_ROLLOUT", "IDC_BUTTON_EDIT", "IDC_PANELS"}) {
    SCOPED_TRACE(middle);
    EXPECT_EQ(after.at(middle), before.at(middle).translated(150, 0));
  }
  EXPECT_FALSE(View().horizontalScrollBar()->isVisible());
  EXPECT_FALSE(View().verticalScrollBar()->isVisible());
}

TEST_F(FormStretchWindowTest, ASmallerWindowScrollsTheFormAtItsOwnSize) {
  OpenWindow();
  const auto before = Places();
  const QSize formBefore = View().Form().size();
  ResizeBy(QSize(-200, -150));
  EXPECT_EQ(View().Form().size(), formBefore);
  EXPECT_EQ(Places(), before);
  EXPECT_TRUE(View().horizontalScrollBar()->isVisible());
  EXPECT_TRUE(View().verticalScrollBar()->isVisible());
  ResizeBy(QSize(200 + 80, 150 + 60));
  EXPECT_EQ(View().Form().size(), formBefore + QSize(80, 60));
  EXPECT_EQ(Places().at("IDC_PANELS"), before.at("IDC_PANELS").translated(40, 0));
}

TEST_F(FormStretchWindowTest, TheFramesFirstSizeShowsTheWholeFormAndNoMore) {
  OpenWindow();
  EXPECT_EQ(View().viewport()->size(), View().Form().minimumSize());
  EXPECT_EQ(View().Form().size(), View().Form().minimumSize());
  EXPECT_FALSE(View().horizontalScrollBar()->isVisible());
  EXPECT_FALSE(View().verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace avimor::test
