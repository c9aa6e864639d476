// Installing downloads from the window: dropped on it, shown in the install dialog, installed.
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <clocale>

#include "core/sizes/aircraft_sizes.h"
#include "resources/resource_ids.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/install/install_dialog.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

using namespace resources;

const DownloadFiles kPack = {
    {"Aircraft/Moth/aircraft.cfg", AircraftCfg({"Tiger Moth", "Tiger Moth Floats"})},
    {"Aircraft/Moth/model/moth.mdl", "mdl"},
    {"Gauges/moth_asi.gau", "asi"},
    {"readme.txt", "notes"},
};

class InstallCommandsTest : public WindowTest {
 protected:
  InstallCommandsTest() { AddSampleFleet(install_); }

  fs::path Download() { return MakeDownload(dir_ / "downloads", "Moth", DownloadFormat::SevenZip, kPack); }

  // Drops the files on the window as a file manager does.
  void Drop(const fs::path& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &drop);
    ASSERT_TRUE(drop.isAccepted());
  }

  // Lets the queued install run until `done` holds, five seconds at most.
  template <class Condition>
  static bool WaitFor(Condition done) {
    return QTest::qWaitFor(done, 5000);
  }

  static QStringList Rows(const ui::InstallDialog& dialog) {
    QStringList rows;
    for (int i = 0; i < dialog.Found().topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = dialog.Found().topLevelItem(i);
      rows.push_back(item->text(0) + " | " + item->text(1) + " | " + item->text(2));
    }
    return rows;
  }
};

TEST_F(InstallCommandsTest, ADroppedArchiveIsShownInstalledAndItsFirstTitleSelected) {
  OpenWindow();
  QStringList shown;
  OnNext<ui::InstallDialog>([&](ui::InstallDialog& dialog) {
    shown = Rows(dialog);
    dialog.InstallButton().click();
  });
  Drop(Download());
  ASSERT_TRUE(WaitFor([&] { return Entries(Available()).contains("Tiger Moth"); }));
  EXPECT_EQ(shown, (QStringList{"Aircraft | Moth | Tiger Moth, Tiger Moth Floats",
                                "Gauge | moth_asi.gau | copied into the Gauges folder",
                                "Left out | readme.txt | is not part of an aircraft or a gauge"}));
  EXPECT_TRUE(Entries(Available()).contains("Tiger Moth Floats"));
  ASSERT_GE(Available().Selection(), 0);
  EXPECT_EQ(Available().Text(Available().Selection()), "Tiger Moth");
  EXPECT_EQ(ReadFile(install_.AircraftFolder(SimId::FS2002) / "Moth" / "model" / "moth.mdl"), "mdl");
  EXPECT_EQ(ReadFile(install_.AircraftFolder(SimId::FS2002).parent_path() / "Gauges" / "moth_asi.gau"),
            "asi");
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(InstallCommandsTest, InstallAsMothballedFillsTheMothballedListAndCancelChangesNothing) {
  OpenWindow();
  const fs::path download = Download();
  const QStringList availableBefore = Entries(Available());
  // Once the cancelled dialog is closed the drop has been handled to its end.
  bool cancelled = false;
  OnNext<ui::InstallDialog>([&cancelled](ui::InstallDialog& dialog) {
    ClickCancel(dialog);
    cancelled = true;
  });
  Drop(download);
  ASSERT_TRUE(WaitFor([&] { return cancelled; }));
  EXPECT_FALSE(fs::exists(install_.AircraftFolder(SimId::FS2002) / "Moth"));
  EXPECT_EQ(Entries(Available()), availableBefore);

  OnNext<ui::InstallDialog>([](ui::InstallDialog& dialog) { dialog.MothballedButton().click(); });
  Drop(download);
  ASSERT_TRUE(WaitFor([&] { return Entries(Mothballed()).contains("Tiger Moth"); }));
  EXPECT_TRUE(fs::is_regular_file(install_.ArchiveFolder(SimId::FS2002) / "Moth.zip"));
  EXPECT_FALSE(fs::exists(install_.AircraftFolder(SimId::FS2002) / "Moth"));
  ASSERT_GE(Mothballed().Selection(), 0);
  EXPECT_EQ(Mothballed().Text(Mothballed().Selection()), "Tiger Moth");
}

TEST_F(InstallCommandsTest, TheDialogTellsWhatIsAlreadyThereBeforeInstallAndIsResizable) {
  OpenWindow();
  const fs::path download = Download();
  OnNext<ui::InstallDialog>([](ui::InstallDialog& dialog) {
    EXPECT_EQ(dialog.AlreadyThereText(), "");
    EXPECT_FALSE(dialog.findChild<QLabel*>("alreadyThere")->isVisible());
    dialog.InstallButton().click();
  });
  Drop(download);
  ASSERT_TRUE(WaitFor([&] { return Entries(Available()).contains("Tiger Moth"); }));
  QString told;
  bool labelShown = false;
  QSize maximum;
  int lastColumn = 0;
  OnNext<ui::InstallDialog>([&](ui::InstallDialog& dialog) {
    told = dialog.AlreadyThereText();
    labelShown = dialog.findChild<QLabel*>("alreadyThere")->isVisible();
    maximum = dialog.maximumSize();
    const int before = dialog.Found().columnWidth(2);
    dialog.resize(dialog.size() + QSize(200, 100));
    QCoreApplication::processEvents();
    lastColumn = dialog.Found().columnWidth(2) - before;
    ClickCancel(dialog);
  });
  Drop(download);
  QTest::qWait(300);
  EXPECT_EQ(told,
            "Moth is installed already: the aircraft folder holds Moth.\n"
            "The Gauges folder already holds moth_asi.gau; the one there is kept.");
  EXPECT_TRUE(labelShown);
  EXPECT_EQ(maximum, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "no fixed size";
  EXPECT_EQ(lastColumn, 200) << "the reasons' column takes the room a wider dialog gives";
}

// The window runs in the user's locale, in which libarchive converts names; with LANG=C it could
// convert none that is not ASCII. Every file comes through all the same, and the dialog shows what
// each item unpacks to.
TEST_F(InstallCommandsTest, NamesThatAreNotAsciiAreInstalledWhateverTheLocale) {
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  OpenWindow();
  const std::string cfg = AircraftCfg({"Plane"});
  QStringList sizes;
  OnNext<ui::InstallDialog>([&](ui::InstallDialog& dialog) {
    for (int i = 0; i < dialog.Found().topLevelItemCount(); ++i) {
      sizes.push_back(dialog.Found().topLevelItem(i)->text(3));
    }
    dialog.InstallButton().click();
  });
  Drop(MakeDownload(dir_ / "downloads", "Plane", DownloadFormat::SevenZip,
                    {{"Plane/aircraft.cfg", cfg}, {"Plane/texture/\xC3\x9Cnterseite.bmp", "underside"}}));
  const bool installed = WaitFor([&] { return Entries(Available()).contains("Plane"); });
  std::setlocale(LC_ALL, locale.c_str());
  ASSERT_TRUE(installed);
  EXPECT_EQ(sizes, QStringList{QString::fromStdString(SizeText(cfg.size() + 9))});
  EXPECT_EQ(ReadFile(install_.AircraftFolder(SimId::FS2002) / "Plane" / "texture" / "\xC3\x9Cnterseite.bmp"),
            "underside");
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(InstallCommandsTest, InstallAircraftIsOnTheFileMenuWithCtrlI) {
  OpenWindow();
  EXPECT_EQ(Command(ID_FILE_INSTALL).shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
  EXPECT_TRUE(Command(ID_FILE_INSTALL).isEnabled());
}

}  // namespace
}  // namespace avimor::test
