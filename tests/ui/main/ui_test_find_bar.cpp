// The find bar: typing narrows both lists to the titles containing the text in any capitals,
// Escape clears it, Ctrl+F goes to it, and the selection and buttons follow what is shown.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "resources/resource_ids.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace avimor::test {
namespace {

using namespace resources;

class FindBarTest : public WindowTest {
 protected:
  FindBarTest() { AddSampleFleet(install_); }

  QLineEdit& Field() const {
    auto* field = Frame().findChild<QLineEdit*>("findField");
    if (field == nullptr) {
      throw std::runtime_error("no find field");
    }
    return *field;
  }
  // The texts a list shows, in order, leaving out the rows the find text hides.
  static QStringList Shown(const ui::CExtentListBox& list) {
    QStringList shown;
    for (int row = 0; row < list.count(); ++row) {
      if (!list.isRowHidden(row)) {
        shown << list.item(row)->text();
      }
    }
    return shown;
  }
  void Type(const QString& text) {
    Field().setFocus();
    QTest::keyClicks(&Field(), text);
  }
};

struct FilterRow {
  const char* name;
  QString typed;
  QStringList available;
  QStringList mothballed;
};

class FindBarFilterTest : public FindBarTest, public testing::WithParamInterface<FilterRow> {};

TEST_P(FindBarFilterTest, NarrowsBothLists) {
  OpenWindow();
  Type(GetParam().typed);
  EXPECT_EQ(Shown(Available()), GetParam().available);
  EXPECT_EQ(Shown(Mothballed()), GetParam().mothballed);
  // The lists still hold every entry: only the showing changed.
  EXPECT_EQ(Available().count(), 4);
  EXPECT_EQ(Mothballed().count(), 2);
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, FindBarFilterTest,
                         testing::Values(FilterRow{"InAnyCapitals",
                                                   "SKYHAWK",
                                                   {"Cessna Skyhawk 172SP", "Cessna Skyhawk 172SP Paint1"},
                                                   {}},
                                         FilterRow{"BothLists", "er", {"Piper J-3 Cub"}, {"DHC2 Beaver"}},
                                         FilterRow{"MatchesNothing", "Concorde", {}, {}},
                                         FilterRow{"InTheMiddle", "j-3", {"Piper J-3 Cub"}, {}}),
                         [](const testing::TestParamInfo<FilterRow>& row) { return row.param.name; });

// Titles beyond ASCII: Café in Windows-1252, Émeraude in UTF-8, and a mothballed Windows-1252
// title, found by what the lists show, in other capitals and with or without the accents.
class FindBarBeyondAsciiTest : public FindBarTest, public testing::WithParamInterface<FilterRow> {
 protected:
  FindBarBeyondAsciiTest() {
    install_.AddAircraft(SimId::FS2002, "Cafe", {{"Caf\xE9 Racer", ""}});
    install_.AddAircraft(SimId::FS2002, "Emeraude", {{"\xC3\x89meraude CP.301", ""}});
    install_.AddArchive(SimId::FS2002, "Strasse",
                        {{"Stra\xDF"
                          "enj\xE4ger",
                          ""}});
  }
};

TEST_P(FindBarBeyondAsciiTest, FindsWhatTheListsShow) {
  OpenWindow();
  // Key events carrying each letter, as a keyboard with those letters sends them.
  Field().setFocus();
  for (const QChar letter : GetParam().typed) {
    QTest::sendKeyEvent(QTest::Press, &Field(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, &Field(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
  }
  ASSERT_EQ(Field().text(), GetParam().typed);
  EXPECT_EQ(Shown(Available()), GetParam().available);
  EXPECT_EQ(Shown(Mothballed()), GetParam().mothballed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FindBarBeyondAsciiTest,
    testing::Values(
        FilterRow{"Windows1252WithItsAccent",
                  QString::fromUtf8("caf\u00E9"),
                  {QString::fromUtf8("Caf\u00E9 Racer")},
                  {}},
        FilterRow{"Windows1252InCapitals",
                  QString::fromUtf8("CAF\u00C9 R"),
                  {QString::fromUtf8("Caf\u00E9 Racer")},
                  {}},
        FilterRow{"Utf8WithItsAccent",
                  QString::fromUtf8("\u00E9meraude"),
                  {QString::fromUtf8("\u00C9meraude CP.301")},
                  {}},
        FilterRow{"Utf8InCapitals",
                  QString::fromUtf8("\u00C9MERAUDE"),
                  {QString::fromUtf8("\u00C9meraude CP.301")},
                  {}},
        FilterRow{"Utf8WithoutTheAccent", "EMERAUDE", {QString::fromUtf8("\u00C9meraude CP.301")}, {}},
        FilterRow{"SharpSAsDoubleS", "STRASSENJ", {}, {QString::fromUtf8("Stra\u00DFenj\u00E4ger")}},
        FilterRow{"UmlautInCapitals",
                  QString::fromUtf8("J\u00C4GER"),
                  {},
                  {QString::fromUtf8("Stra\u00DFenj\u00E4ger")}},
        FilterRow{"NoMatch", QString::fromUtf8("caf\u00E9s"), {}, {}}),
    [](const testing::TestParamInfo<FilterRow>& row) { return row.param.name; });

TEST_F(FindBarTest, EscapeClearsTheFieldAndShowsEverything) {
  OpenWindow();
  Type("cub");
  ASSERT_EQ(Shown(Available()), QStringList({"Piper J-3 Cub"}));
  QTest::keyClick(&Field(), Qt::Key_Escape);
  EXPECT_EQ(Field().text(), "");
  EXPECT_EQ(Shown(Available()), Entries(Available()));
  EXPECT_EQ(Shown(Mothballed()), QStringList({"DHC2 Beaver", "Mooney Bravo"}));
}

TEST_F(FindBarTest, CtrlFGoesToTheFieldAndSelectsItsText) {
  OpenWindow();
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  Field().setText("cub");
  Available().setFocus();
  QTest::keyClick(&Available(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), &Field());
  EXPECT_EQ(Field().selectedText(), "cub");
  EXPECT_FALSE(Field().accessibleName().isEmpty());
}

TEST_F(FindBarTest, HidingTheSelectedEntryGivesUpTheSelection) {
  OpenWindow();
  ClickEntry(Available(), "Piper J-3 Cub");
  ASSERT_TRUE(Control<QWidget>(IDC_BUTTON_MOTHBALL).isEnabled());
  ASSERT_NE(WindowTest::Shown(IDC_ACFT_PICTURE), DefaultPicture());
  Type("beaver");
  EXPECT_EQ(Available().Selection(), -1);
  EXPECT_FALSE(View().AvailSelActive());
  EXPECT_EQ(SelectionCommands(), std::vector<bool>(5, false));
  EXPECT_EQ(WindowTest::Shown(IDC_ACFT_PICTURE), DefaultPicture());
  // What is shown can be selected as always.
  ClickEntry(Mothballed(), "DHC2 Beaver");
  EXPECT_EQ(SelectionCommands(), std::vector<bool>({false, true, false, false, false}));
}

TEST_F(FindBarTest, TheSelectedEntryStaysSelectedWhileItIsShown) {
  OpenWindow();
  ClickEntry(Mothballed(), "Mooney Bravo");
  Type("moon");
  EXPECT_EQ(Mothballed().Selection(), 1);
  EXPECT_TRUE(View().MothSelActive());
  EXPECT_EQ(SelectionCommands(), std::vector<bool>({false, true, false, false, false}));
}

TEST_F(FindBarTest, EntriesListedLaterAreNarrowedToo) {
  OpenWindow();
  Type("extra");
  ASSERT_EQ(Shown(Available()), QStringList());
  install_.AddAircraft(SimId::FS2002, "Extra", {{"Extra 300S", ""}});
  install_.AddAircraft(SimId::FS2002, "Spitfire", {{"Spitfire Mk IX", ""}});
  Command(ID_VIEW_REFRESH).trigger();
  EXPECT_EQ(Shown(Available()), QStringList({"Extra 300S"}));
  EXPECT_TRUE(Entries(Available()).contains("Spitfire Mk IX"));
}

}  // namespace
}  // namespace avimor::test
