// The window on Flight Simulator X, whose aircraft are in SimObjects\Airplanes and
// SimObjects\Rotorcraft: a title in both is listed twice, and each entry shows, mothballs and rolls
// out the aircraft of its own folder.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "resources/resource_ids.h"
#include "tests/support/fixtures.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/main/outside_changes.h"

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
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
    ui::CExtentListBox& list = Available();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                      list.visualItemRect(list.item(row)).center());
    ASSERT_EQ(list.Selection(), row);
  }
  ui::OutsideChanges& Changes() const {
    auto* changes = View().findChild<ui::OutsideChanges*>("outsideChanges");
    if (changes == nullptr) {
      throw std::runtime_error("no outside changes");
    }
    return *changes;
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

// Several at once: the Rotorcraft aircraft selected with another goes, not the equal one of Airplanes.
TEST_F(AircraftRootsWindowTest, SeveralAtOnceTakeTheEqualEntryOfItsOwnFolder) {
  WriteFile(Rotorcraft() / "Bell" / "aircraft.cfg", CfgText({{"Bell 407", ""}}));
  OpenWindow();
  ASSERT_EQ(Entries(Available()), QStringList({"Bell 407", "Shared Title", "Shared Title"}));
  ClickRow(0);
  ClickRow(2, Qt::ControlModifier);
  Press(IDC_BUTTON_MOTHBALL);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_FALSE(fs::exists(Rotorcraft() / "Bell"));
  EXPECT_FALSE(fs::exists(Rotorcraft() / "SharedB"));
  EXPECT_TRUE(fs::exists(Airplanes() / "SharedA" / "aircraft.cfg"));
}

// The lists follow a folder copied into SimObjects\Rotorcraft, and the selected one of two equal
// entries stays the selected aircraft.
TEST_F(AircraftRootsWindowTest, OutsideChangesInAnotherRootKeepTheSelectedEqualEntry) {
  OpenWindow();
  QSignalSpy settled(&Changes(), &ui::OutsideChanges::Settled);
  ClickRow(1);
  WriteFile(dir_ / "elsewhere" / "Bell" / "aircraft.cfg", CfgText({{"Bell 407", ""}}));
  fs::copy(dir_ / "elsewhere" / "Bell", Rotorcraft() / "Bell", fs::copy_options::recursive);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Entries(Available()).contains("Bell 407") && !Changes().Due(); }, 10000));
  EXPECT_GE(settled.count(), 1);
  EXPECT_EQ(Available().Selection(), 2);
  EXPECT_TRUE(View().AcftPicPath().ends_with("\\SimObjects\\Rotorcraft\\SharedB\\aircraft.png"))
      << View().AcftPicPath();
}

}  // namespace
}  // namespace avimor::test
