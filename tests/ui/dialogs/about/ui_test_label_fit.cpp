// Statics laid out for a narrower font grow to their text within the page.
#include <gtest/gtest.h>

#include <QLabel>

#include "tests/ui_support/qt_printers.h"
#include "ui/dialogs/about/label_fit.h"

namespace avimor::test {
namespace {

const QRect kArea(10, 0, 300, 200);  // x 10 to 309

struct WidenRow {
  const char* name;
  QRect place;
  int textWidth;
  bool centred;
  QRect expected;
};

class WidenToTextTest : public testing::TestWithParam<WidenRow> {};

TEST_P(WidenToTextTest, GrowsOnlyWhenTheTextIsWiderAndStaysInTheArea) {
  EXPECT_EQ(ui::WidenToText(GetParam().place, GetParam().textWidth, GetParam().centred, kArea),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, WidenToTextTest,
    testing::Values(
        WidenRow{"TextFits", QRect(100, 20, 80, 13), 80, true, QRect(100, 20, 80, 13)},
        WidenRow{"CentredGrowsAboutItsCentre", QRect(100, 20, 80, 13), 120, true, QRect(80, 20, 120, 13)},
        WidenRow{"LeftAlignedGrowsToTheRight", QRect(100, 20, 80, 13), 120, false, QRect(100, 20, 120, 13)},
        WidenRow{"PushedBackFromTheRightEdge", QRect(250, 20, 40, 13), 100, false, QRect(210, 20, 100, 13)},
        WidenRow{"PushedBackFromTheLeftEdge", QRect(12, 20, 40, 13), 100, true, QRect(10, 20, 100, 13)},
        WidenRow{"NeverWiderThanTheArea", QRect(100, 20, 80, 13), 500, true, QRect(10, 20, 300, 13)}),
    [](const testing::TestParamInfo<WidenRow>& row) { return row.param.name; });

TEST(FitLabelsToText, ALabelTooLongForThePageWrapsOntoMoreLines) {
  QWidget page;
  page.resize(200, 200);
  auto* fits = new QLabel("short", &page);
  fits->setGeometry(10, 10, 100, 13);
  auto* wide = new QLabel("with comments and suggestions for improvements or new features", &page);
  wide->setGeometry(10, 40, 100, 13);
  ui::FitLabelsToText(page, QRect(10, 0, 180, 200));
  EXPECT_EQ(fits->geometry(), QRect(10, 10, 100, 13));
  EXPECT_FALSE(fits->wordWrap());
  EXPECT_EQ(wide->geometry().topLeft(), QPoint(10, 40));
  EXPECT_EQ(wide->width(), 180);
  EXPECT_TRUE(wide->wordWrap());
  EXPECT_GT(wide->height(), 13);
  EXPECT_GE(wide->height(), wide->heightForWidth(180));
}

}  // namespace
}  // namespace avimor::test
