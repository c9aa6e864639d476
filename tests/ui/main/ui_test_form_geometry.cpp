// The form follows its template: dialog units turned into pixels with the screen's logical dpi.
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "resources/resource_ids.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/widgets/picture_control.h"

namespace avimor::test {
namespace {

using namespace resources;

struct PlaceRow {
  const char* name;
  int id;
  QRect pixels;  // at 96 dpi
};

// Left and top are 6/4 and 13/8 of the template's units, width and height likewise, each rounded.
const PlaceRow kPlaces[] = {
    {"AvailableList", IDC_AVAILABLE, QRect(24, 31, 207, 392)},
    {"MothballedList", IDC_MOTHBALLED, QRect(500, 31, 207, 392)},
    {"AircraftPicture", IDC_ACFT_PICTURE, QRect(251, 20, 231, 146)},
    {"MothballButton", IDC_BUTTON_MOTHBALL, QRect(267, 190, 75, 23)},
    {"RollOutButton", IDC_BUTTON_ROLLOUT, QRect(392, 190, 75, 23)},
    {"EditButton", IDC_BUTTON_EDIT, QRect(267, 249, 75, 23)},
    {"PanelsButton", IDC_PANELS, QRect(392, 249, 75, 23)},
    {"PanelPicture", IDC_PANEL_PICTURE, QRect(251, 289, 231, 146)},
};

class FormGeometryTest : public WindowTest, public testing::WithParamInterface<PlaceRow> {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
  }
};

TEST_P(FormGeometryTest, ControlStandsWhereTheTemplatePutsIt) {
  OpenWindow();
  EXPECT_EQ(Control<QWidget>(GetParam().id).geometry(), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Form101, FormGeometryTest, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<PlaceRow>& row) { return row.param.name; });

TEST_F(FormGeometryTest, PicturesHaveTheClientAreaTheDefaultPictureFills) {
  OpenWindow();
  EXPECT_EQ(Control<ui::PictureControl>(IDC_ACFT_PICTURE).ClientRect().size(), QSize(225, 140));
  EXPECT_EQ(Control<ui::PictureControl>(IDC_PANEL_PICTURE).ClientRect().size(), QSize(225, 140));
  EXPECT_EQ(View().PicSize().size(), QSize(225, 140));
}

TEST_F(FormGeometryTest, FormHasTheTemplateSizeAndItsControlsInTemplateOrder) {
  OpenWindow();
  EXPECT_EQ(View().Form().size(), QSize(732, 502));
  QStringList order;
  for (const QWidget* child : View().Form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const auto* group = qobject_cast<const QGroupBox*>(child);
    order << (group != nullptr ? group->title() : child->objectName());
  }
  EXPECT_EQ(order,
            QStringList({"Available Aircraft", "IDC_AVAILABLE", "Mothballed Aircraft", "IDC_MOTHBALLED",
                         "IDC_ACFT_PICTURE", "Storage", "IDC_BUTTON_MOTHBALL", "IDC_BUTTON_ROLLOUT",
                         "Maintenance", "IDC_BUTTON_EDIT", "IDC_PANELS", "IDC_PANEL_PICTURE"}));
  EXPECT_EQ(Control<QPushButton>(IDC_BUTTON_MOTHBALL).text(), "Mothball");
  EXPECT_EQ(Control<QPushButton>(IDC_BUTTON_ROLLOUT).text(), "Roll Out");
  EXPECT_EQ(Control<QPushButton>(IDC_BUTTON_EDIT).text(), "Edit");
  EXPECT_EQ(Control<QPushButton>(IDC_PANELS).text(), "Panels");
}

struct UnitsRow {
  const char* name;
  double dpi;
  QRect units;
  QRect pixels;
};

class DialogUnitsTest : public testing::TestWithParam<UnitsRow> {};

TEST_P(DialogUnitsTest, ScaleWithTheLogicalDpi) {
  const ui::DialogUnits units(GetParam().dpi, GetParam().dpi);
  const QRect& in = GetParam().units;
  EXPECT_EQ(units.ToPixels(in.x(), in.y(), in.width(), in.height()), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DialogUnitsTest,
    testing::Values(UnitsRow{"Standard", 96, QRect(167, 178, 154, 90), QRect(251, 289, 231, 146)},
                    UnitsRow{"OneAndAHalf", 144, QRect(167, 178, 154, 90), QRect(376, 434, 347, 219)},
                    UnitsRow{"Double", 192, QRect(16, 19, 138, 241), QRect(48, 62, 414, 783)}),
    [](const testing::TestParamInfo<UnitsRow>& row) { return row.param.name; });

TEST(DialogUnitSizes, DoNotDependOnWhereTheControlStands) {
  const ui::DialogUnits units(96, 96);
  // 12 and 178 units down round differently, yet both pictures are 146 pixels high.
  EXPECT_EQ(units.ToPixels(167, 12, 154, 90).size(), units.ToPixels(167, 178, 154, 90).size());
}

}  // namespace
}  // namespace avimor::test
