// Tools, "Check Aircraft...": the check of the current simulator's folders and its report.
#include <QLabel>
#include <QTreeWidget>

#include "core/simulators/sim_id.h"
#include "resources/resource_ids.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/check/check_report_dialog.h"

namespace avimor::test {
namespace {

using namespace resources;
using ui::CheckReportDialog;

class CheckReportTest : public WindowTest {
 protected:
  CheckReportTest() {
    install_.InstallSim(SimId::FS2002);
    install_.AddAircraft(SimId::FS2002, "Cub", {{"Piper Cub", ""}});
  }

  // The rows the report shows after Tools, "Check Aircraft...", each as its three columns.
  std::vector<QStringList> ReportRows(QString& summary) {
    std::vector<QStringList> rows;
    OnNext<CheckReportDialog>([&](CheckReportDialog& report) {
      summary = report.findChild<QLabel*>("checkSummary")->text();
      advice_ = report.findChild<QLabel*>("checkAdvice")->text();
      QTreeWidget& findings = report.Findings();
      for (int i = 0; i < findings.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = findings.topLevelItem(i);
        rows.push_back({row->text(0), row->text(1), row->text(2)});
      }
      EXPECT_EQ(findings.isVisibleTo(&report), !rows.empty());
      report.reject();
    });
    Activate(ID_TOOLS_CHECK);
    return rows;
  }

  // The full advice the report showed under its list.
  QString advice_;
};

TEST_F(CheckReportTest, ListsEachFindingWithItsAircraftAndWhatToDo) {
  install_.AddAircraft(SimId::FS2002, "Cub2", {{"Piper Cub", ""}});
  WriteFile(install_.ArchiveFolder(SimId::FS2002) / "Junk.zip", "this is no zip archive");
  const std::vector<std::string> before = FilesBelow(install_.Prefix());
  OpenWindow();
  // The mothballed list has told of the damaged archive already; the check adds no message.
  const std::size_t told = messages_.shown.size();
  QString summary;
  const std::vector<QStringList> rows = ReportRows(summary);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "Same title in two folders");
  EXPECT_EQ(rows[0][1], "Piper Cub");
  EXPECT_TRUE(rows[0][2].contains("Cub, Cub2") || rows[0][2].contains("Cub2, Cub"))
      << rows[0][2].toStdString();
  EXPECT_EQ(rows[1][0], "Damaged archive");
  EXPECT_EQ(rows[1][1], "Junk.zip");
  EXPECT_FALSE(rows[1][2].isEmpty());
  EXPECT_TRUE(summary.startsWith("2 things")) << summary.toStdString();
  // The first finding is selected, its advice shown in full.
  EXPECT_EQ(advice_, rows[0][1] + ": " + rows[0][2]);
  EXPECT_EQ(FilesBelow(install_.Prefix()), before);
  EXPECT_EQ(messages_.shown.size(), told);
}

TEST_F(CheckReportTest, ShowsTheLiveriesTheSimulatorNeverReads) {
  install_.AddFile(SimId::FS2002, "Trio/aircraft.cfg",
                   "[fltsim.0]\r\ntitle=Trio A\r\ntexture=\r\n\r\n[fltsim.2]\r\ntitle=Trio C\r\n"
                   "texture=\r\n");
  OpenWindow();
  QString summary;
  const std::vector<QStringList> rows = ReportRows(summary);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Gap in the [fltsim] numbers");
  EXPECT_EQ(rows[0][1], "Trio");
  EXPECT_TRUE(rows[0][2].contains("it never reads [fltsim.2] \"Trio C\"")) << rows[0][2].toStdString();
  EXPECT_EQ(advice_, rows[0][1] + ": " + rows[0][2]);
}

TEST_F(CheckReportTest, SaysSoWhenNothingIsFound) {
  OpenWindow();
  QString summary;
  EXPECT_TRUE(ReportRows(summary).empty());
  EXPECT_TRUE(summary.startsWith("Nothing was found")) << summary.toStdString();
}

}  // namespace
}  // namespace avimor::test
