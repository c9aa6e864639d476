// The gauges dialog: its caption names the panel, its list holds the panel's gauges sorted, and a
// panel.cfg that cannot be opened is told and leaves the list empty.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <optional>

#include "resources/panels_resources.h"
#include "tests/support/fixtures.h"
#include "tests/support/panel_tree.h"
#include "tests/ui_support/qt_printers.h"
#include "tests/ui_support/top_level_windows.h"
#include "ui/dialog_builder.h"
#include "ui/dialogs/gauges/gauges_dlg.h"

namespace avimor::test {
namespace {

using namespace resources;
using ui::CGaugesDlg;

class GaugesDialogTest : public testing::Test {
 protected:
  void TearDown() override {
    dialog_.reset();
    EXPECT_EQ(TopLevelWindows(), QStringList()) << "windows left behind";
  }

  CGaugesDlg& Open(std::string_view panel) {
    dialog_.emplace(nullptr, tree_.drives(), messages_, tree_.Win(std::string(panel) + "panel.cfg"),
                    std::string(panel));
    return *dialog_;
  }

  QStringList Gauges() const {
    QStringList texts;
    for (int i = 0; i < dialog_->Gauges().count(); ++i) {
      texts << dialog_->Gauges().item(i)->text();
    }
    return texts;
  }

  PanelTree tree_;
  RecordingMessages messages_;
  std::optional<CGaugesDlg> dialog_;
};

TEST_F(GaugesDialogTest, CaptionNamesThePanel) {
  tree_.Write("Glider\\panel\\panel.cfg", "[Window Titles]\r\n");
  Open("Glider\\panel\\");
  EXPECT_EQ(dialog_->windowTitle(), "Gauges - Glider\\panel\\");
}

struct GaugesRow {
  const char* name;
  std::string_view panelCfg;
  QStringList gauges;
};

void PrintTo(const GaugesRow& row, std::ostream* out) {
  *out << row.name;
}

class GaugesListTest : public GaugesDialogTest, public testing::WithParamInterface<GaugesRow> {};

TEST_P(GaugesListTest, ListsTheGaugeReferencesSorted) {
  tree_.Write("Glider\\panel\\panel.cfg", GetParam().panelCfg);
  Open("Glider\\panel\\");
  EXPECT_EQ(Gauges(), GetParam().gauges);
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Panels, GaugesListTest,
    testing::Values(
        GaugesRow{"SortedWithoutRegardToCase",
                  "gauge00=Basic!Vario,1\r\ngauge01=basic!Airspeed, 2\r\ngauge02=Basic!Clock,3\r\n",
                  {"basic!Airspeed", "Basic!Clock", "Basic!Vario"}},
        GaugesRow{"EqualEntriesAllAppear",
                  "[Window00]\r\ngauge00=Basic!Clock,1\r\n[Window01]\r\ngauge00=Basic!Clock,1\r\n",
                  {"Basic!Clock", "Basic!Clock"}},
        GaugesRow{"LineWithoutCommaGivesAnEmptyEntry",
                  "gauge00=Basic!Airspeed\r\ngauge01=Basic!Clock,1\r\n",
                  {"", "Basic!Clock"}},
        GaugesRow{"OnlyLinesBeginningWithGaugeInLowerCase",
                  "Gauge00=Basic!Airspeed,1\r\n gauge01=Basic!Clock,1\r\n// gauge02=x,1\r\n",
                  {}}),
    [](const testing::TestParamInfo<GaugesRow>& row) { return row.param.name; });

TEST_F(GaugesDialogTest, UnreadablePanelCfgIsToldAndTheDialogOpensEmpty) {
  Open("Missing\\panel\\");
  EXPECT_EQ(
      messages_.shown,
      (std::vector<ShownMessage>{{"Error opening " + tree_.Win("Missing\\panel\\panel.cfg"), "Avimor"}}));
  EXPECT_TRUE(Gauges().isEmpty());
  EXPECT_EQ(dialog_->windowTitle(), "Gauges - Missing\\panel\\");
  dialog_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&*dialog_));
  dialog_->OkButton().click();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
}

TEST_F(GaugesDialogTest, PlainListWithAVerticalScrollBarOnly) {
  std::string lines;
  for (int i = 0; i < 40; ++i) {
    lines += "gauge" + std::to_string(10 + i) + "=Basic!A gauge reference far too long to fit the list " +
             std::to_string(i) + ",1\r\n";
  }
  tree_.Write("Glider\\panel\\panel.cfg", lines);
  Open("Glider\\panel\\");
  dialog_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&*dialog_));
  const ui::CExtentListBox& list = dialog_->Gauges();
  EXPECT_EQ(list.count(), 40);
  EXPECT_TRUE(list.verticalScrollBar()->isVisible());
  EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

TEST_F(GaugesDialogTest, StandsWhereItsTemplatePutsItAndEveryControlIsNamed) {
  tree_.Write("Glider\\panel\\panel.cfg", "gauge00=Basic!Clock,1\r\n");
  Open("Glider\\panel\\");
  const ui::DialogUnits units = ui::DialogUnits::ForScreen(dialog_->screen());
  const DialogTemplate& layout = GaugesDialogTemplate();
  EXPECT_EQ(dialog_->size(), units.ToPixels(layout.cx, layout.cy));
  EXPECT_EQ(ui::FindControl(*dialog_, IDC_GAUGE_LIST)->geometry(), units.ToPixels(7, 7, 172, 142));
  EXPECT_EQ(dialog_->OkButton().geometry(), units.ToPixels(68, 156, 50, 14));
  EXPECT_TRUE(dialog_->OkButton().isDefault());
  EXPECT_EQ(dialog_->OkButton().text(), "OK");
  EXPECT_EQ(dialog_->Gauges().accessibleName(), "Gauges");
}

TEST_F(GaugesDialogTest, OpensOnTheListAndTabGoesToOkAndBack) {
  tree_.Write("Glider\\panel\\panel.cfg", "gauge00=Basic!Clock,1\r\n");
  Open("Glider\\panel\\");
  dialog_->show();
  dialog_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&*dialog_));
  EXPECT_EQ(QApplication::focusWidget(), &dialog_->Gauges());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &dialog_->OkButton());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &dialog_->Gauges());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(dialog_->result(), QDialog::Accepted) << "Enter presses OK";
}

}  // namespace
}  // namespace avimor::test
