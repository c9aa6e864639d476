// The window on Flight Simulator X, whose aircraft are in SimObjects\Airplanes and
// SimObjects\Rotorcraft: a title in both is listed twice, and each entry shows, mothballs and rolls
// out the aircraft of its own folder.
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "resources/resource_ids.h"
#include "tests/support/fixtures.h"
#include "tests/ui_support/window_fixture.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

class AircraftRootsWindowTest : public WindowTest {
 protected:
  AircraftRootsWindowTest() {
    install_.InstallSim(SimId::FSX);
    install_.StoreCurrentSim(SimId::FSX);
    AddShared(Airplanes(), "SharedA");
    AddShared(Rotorcraft(), "SharedB");
  }
  fs::path Airplanes() const { return install_.AircraftFolder(SimId::FSX); }
  fs::path Rotorcraft() const { return Airplanes().parent_path() / "Rotorcraft"; }
  static void AddShared(const fs::path& root, const std::string& folder) {
    WriteFile(root / folder / "aircraft.cfg", CfgText({{"Shared Title", ""}}));
    WriteFile(root / folder / "aircraft.png", PictureBytes(225, 140, 0x336699, "PNG"));
  }
  void ClickRow(int row) {
    ui::CExtentListBox& list = Available();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    ASSERT_EQ(list.Selection(), row);
  }
  void Press(int id) { Control<QPushButton>(id).click(); }
};

TEST_F(AircraftRootsWindowTest, EachOfTwoEqualEntriesIsTheAircraftOfItsOwnFolder) {
  OpenWindow();
  ASSERT_EQ(Entries(Available()), QStringList({"Shared Title", "Shared Title"}));
  ClickRow(1);
  EXPECT_TRUE(View().AcftPicPath().ends_with("\\SimObjects\\Rotorcraft\\SharedB\\aircraft.png"))
      << View().AcftPicPath();
  ClickRow(0);
  EXPECT_TRUE(View().AcftPicPath().ends_with("\\SimObjects\\Airplanes\\SharedA\\aircraft.png"))
      << View().AcftPicPath();

  ClickRow(1);
  Press(IDC_BUTTON_MOTHBALL);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_FALSE(fs::exists(Rotorcraft() / "SharedB"));
  EXPECT_TRUE(fs::exists(Airplanes() / "SharedA" / "aircraft.cfg"));

  ClickEntry(Mothballed(), "Shared Title");
  Press(IDC_BUTTON_ROLLOUT);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(fs::exists(Rotorcraft() / "SharedB" / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(Airplanes() / "SharedB"));
  EXPECT_EQ(Entries(Available()), QStringList({"Shared Title", "Shared Title"}));
}

}  // namespace
}  // namespace avimor::test
