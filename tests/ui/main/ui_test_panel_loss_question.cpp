// Mothball of a folder whose panel another aircraft's alias uses: the user is asked first, with
// the aircraft that would lose its panel named, Yes and No offered and No the default.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "resources/resource_ids.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/window_fixture.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

const std::string kQuestion =
    "Mooney Bravo uses the panel Trainer\\panel\\.\nMothball packs that panel away with its aircraft: until "
    "it "
    "is rolled out again, the simulator shows no panel for that aircraft.\n\nMothball anyway?";

// Trainer brings its own panel, which Mooney Bravo uses through an alias.
class PanelLossQuestionTest : public WindowTest {
 protected:
  PanelLossQuestionTest() {
    install_.InstallSim(SimId::FS2002);
    install_.AddAircraft(SimId::FS2002, "Trainer", {{"Trainer", ""}});
    install_.AddOwnPanel(SimId::FS2002, "Trainer\\panel");
    install_.AddAircraft(SimId::FS2002, "Mooney", {{"Mooney Bravo", ""}});
    install_.AddFile(SimId::FS2002, "Mooney/panel/panel.cfg", "[fltsim]\r\nalias=Trainer\\panel");
  }
  fs::path Trainer() const { return install_.AircraftFolder(SimId::FS2002) / "Trainer"; }
  fs::path TrainerArchive() const { return install_.ArchiveFolder(SimId::FS2002) / "Trainer.zip"; }
  void Mothball(const QString& title) {
    ClickEntry(Available(), title);
    Control<QPushButton>(IDC_BUTTON_MOTHBALL).click();
  }
};

TEST_F(PanelLossQuestionTest, NoKeepsTheFolderAndYesMothballsIt) {
  OpenWindow();
  Mothball("Trainer");
  EXPECT_EQ(messages_.asked, std::vector<std::string>{kQuestion});
  EXPECT_TRUE(fs::exists(Trainer() / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(TrainerArchive()));
  EXPECT_TRUE(Entries(Available()).contains("Trainer"));

  messages_.answers = {true};
  Mothball("Trainer");
  EXPECT_EQ(messages_.asked.size(), 2u);
  EXPECT_FALSE(fs::exists(Trainer()));
  EXPECT_TRUE(fs::exists(TrainerArchive()));
  EXPECT_TRUE(messages_.shown.empty());
}

// Mothballing the aircraft that uses the panel, or both at once, asks nothing.
TEST_F(PanelLossQuestionTest, NothingIsAskedWhenNoOtherAircraftLosesItsPanel) {
  OpenWindow();
  Mothball("Mooney Bravo");
  EXPECT_TRUE(messages_.asked.empty());
  EXPECT_FALSE(fs::exists(install_.AircraftFolder(SimId::FS2002) / "Mooney"));
}

// The real box: Yes and No, No the default, so Return keeps the folder.
TEST_F(PanelLossQuestionTest, ReturnInTheQuestionAnswersNo) {
  messageBoxes_ = true;
  OpenWindow();
  QString text;
  bool noIsDefault = false;
  OnNext<QMessageBox>([&](QMessageBox& box) {
    text = box.text();
    noIsDefault =
        box.defaultButton() == box.button(QMessageBox::No) && box.button(QMessageBox::Yes) != nullptr;
    QTest::keyClick(&box, Qt::Key_Return);
  });
  Mothball("Trainer");
  EXPECT_EQ(text.toStdString(), kQuestion);
  EXPECT_TRUE(noIsDefault);
  EXPECT_TRUE(fs::exists(Trainer() / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(TrainerArchive()));
}

}  // namespace
}  // namespace avimor::test
