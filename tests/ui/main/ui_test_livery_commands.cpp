// Liveries from the window: a repaint dropped on the selected aircraft is added and its title
// selected; Add Livery... from the Tools menu and the list's context menu; Remove Livery parks the
// selected livery and selects the one in its place.
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "resources/resource_ids.h"
#include "tests/support/livery_fixtures.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/install/install_dialog.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

class LiveryCommandsTest : public WindowTest {
 protected:
  LiveryCommandsTest() {
    AddSampleFleet(install_);
    MakeLiveryCub(Cub(), CubCfg("\r\n"));
    pickers_ = &pickers;
  }

  fs::path Cub() const { return install_.AircraftFolder(SimId::FS2002) / "Cub"; }

  // Drops the file on the row showing `title`, as a file manager does; true when the row took it.
  bool DropOn(const QString& title, const fs::path& file) {
    QListWidget& list = Available();
    const QList<QListWidgetItem*> rows = list.findItems(title, Qt::MatchExactly);
    if (rows.size() != 1) {
      return false;
    }
    list.scrollToItem(rows.front());
    const QPointF at = list.visualItemRect(rows.front()).center();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &drop);
    return enter.isAccepted() && drop.isAccepted();
  }

  QStringList Selected() const {
    QStringList texts;
    for (const std::string& text : Available().SelectedTexts()) {
      texts.push_back(QString::fromStdString(text));
    }
    return texts;
  }

  ScriptedPickers pickers;
};

TEST_F(LiveryCommandsTest, ARepaintDroppedOnTheSelectedAircraftIsAddedAndSelected) {
  OpenWindow();
  EXPECT_FALSE(Command(ID_TOOLS_ADD_LIVERY).isEnabled());
  ClickEntry(Available(), "Piper Cub Yellow");
  EXPECT_TRUE(Command(ID_TOOLS_ADD_LIVERY).isEnabled());
  EXPECT_TRUE(Command(ID_TOOLS_REMOVE_LIVERY).isEnabled());
  // The list's context menu offers both.
  EXPECT_EQ(Available().contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(Available().actions().contains(&Command(ID_TOOLS_ADD_LIVERY)));
  EXPECT_TRUE(Available().actions().contains(&Command(ID_TOOLS_REMOVE_LIVERY)));

  ASSERT_TRUE(DropOn("Piper Cub Yellow", MakeRedRepaint(dir_ / "downloads")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Entries(Available()).contains("Piper Cub Red"); }, 5000));
  EXPECT_EQ(Selected(), QStringList{"Piper Cub Red"});
  EXPECT_EQ(ReadFile(Cub() / "texture.Red" / "cub.bmp"), "red");
  EXPECT_TRUE(messages_.shown.empty()) << messages_.Texts().front();
}

TEST_F(LiveryCommandsTest, AddLiveryFromTheFileDialogSelectsTheNewTitle) {
  OpenWindow();
  ClickEntry(Available(), "Piper Cub");
  pickers.answers.push_back(QString::fromStdString(MakeBlueRepaint(dir_ / "downloads").string()));
  Activate(ID_TOOLS_ADD_LIVERY);
  ASSERT_EQ(pickers.asked.size(), 1u);
  EXPECT_EQ(pickers.asked.front().title, "Add Livery");
  EXPECT_TRUE(Entries(Available()).contains("Piper Cub Blue"));
  EXPECT_EQ(Selected(), QStringList{"Piper Cub Blue"});
}

TEST_F(LiveryCommandsTest, RemoveLiveryParksItAndSelectsTheLiveryInItsPlace) {
  OpenWindow();
  ClickEntry(Available(), "Piper Cub");
  Activate(ID_TOOLS_REMOVE_LIVERY);
  EXPECT_FALSE(Entries(Available()).contains("Piper Cub"));
  EXPECT_EQ(Selected(), QStringList{"Piper Cub Yellow"});
  EXPECT_TRUE(fs::is_regular_file(install_.ArchiveFolder(SimId::FS2002) / "Liveries" / "Cub - texture.zip"));
  EXPECT_TRUE(messages_.shown.empty());

  // The last one stays: that is Mothball's work.
  Activate(ID_TOOLS_REMOVE_LIVERY);
  EXPECT_TRUE(Entries(Available()).contains("Piper Cub Yellow"));
  EXPECT_EQ(Selected(), QStringList{"Piper Cub Yellow"});
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown.front().text.find("To park the whole aircraft, Mothball it."), std::string::npos);
}

// A drop beside the selection is still an install, as a drop anywhere else on the window.
TEST_F(LiveryCommandsTest, ADropOnAnotherRowIsLeftToInstall) {
  OpenWindow();
  ClickEntry(Available(), "Piper Cub Yellow");
  bool offered = false;
  OnNext<ui::InstallDialog>([&offered](ui::InstallDialog& dialog) {
    offered = true;
    ClickCancel(dialog);
  });
  DropOn("Piper Cub", MakeRedRepaint(dir_ / "downloads"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return offered; }, 5000));
  EXPECT_FALSE(fs::exists(Cub() / "texture.Red"));
}

}  // namespace
}  // namespace avimor::test
