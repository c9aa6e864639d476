// Which aircraft would lose their panel if a folder were mothballed: those whose alias names a panel
// inside it, in any capitals, and only those outside the folders being mothballed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/panels/panel_users.h"
#include "tests/support/aircraft_fixtures.h"

namespace avimor {
namespace {

// Trainer brings its own panel; Mooney's alias names it, Cub's names it in other capitals, Glider's
// names a folder that does not exist, Jet has a panel of its own.
class PanelUsersTest : public testing::Test {
 protected:
  PanelUsersTest() {
    Aircraft("Trainer", "Trainer", "[Window Titles]\r\nWindow00=Main\r\n");
    Aircraft("Mooney", "Mooney Bravo", "[fltsim]\r\nalias=Trainer\\panel.Trainer");
    Aircraft("Cub", "Piper Cub", "[fltsim]\r\nalias=TRAINER\\panel.Trainer");
    Aircraft("Glider", "Glider", "[fltsim]\r\nalias=Nowhere\\panel");
    Aircraft("Jet", "Learjet", "[Window Titles]\r\n");
  }

  void Aircraft(const std::string& folder, const std::string& title, const std::string& panel) {
    test::MakeAircraftFolder(w_.AircraftHost(), folder, {title});
    test::WriteFile(w_.AircraftHost() / folder / ("panel." + title) / "panel.cfg", panel);
  }

  static std::vector<std::string> Titles(const std::vector<PanelUser>& users) {
    std::vector<std::string> titles;
    for (const PanelUser& user : users) {
      titles.push_back(user.title + " -> " + user.panel);
    }
    std::sort(titles.begin(), titles.end());
    return titles;
  }

  test::CatalogueWorkspace w_;
};

struct UsersRow {
  const char* name;
  std::vector<std::string> mothballed;  // folders
  std::vector<std::string> users;
  friend void PrintTo(const UsersRow& row, std::ostream* out) { *out << row.name; }
};

class PanelUsersRowTest : public PanelUsersTest, public testing::WithParamInterface<UsersRow> {};

TEST_P(PanelUsersRowTest, NamesTheAircraftWhoseAliasPointsIntoTheFolders) {
  EXPECT_EQ(Titles(PanelUsersOf(w_.workspace, w_.settings.m_Cur.m_AircraftFolder, GetParam().mothballed)),
            GetParam().users);
  EXPECT_TRUE(w_.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, PanelUsersRowTest,
                         testing::Values(UsersRow{"PanelFolderInAnyCapitals",
                                                  {"trainer"},
                                                  {"Mooney Bravo -> Trainer\\panel.Trainer\\",
                                                   "Piper Cub -> TRAINER\\panel.Trainer\\"}},
                                         UsersRow{"UsersMothballedAlongLoseNothing",
                                                  {"Trainer", "Mooney"},
                                                  {"Piper Cub -> TRAINER\\panel.Trainer\\"}},
                                         UsersRow{"AFolderWhosePanelNobodyUses", {"Jet"}, {}},
                                         UsersRow{"AnAliasUserItself", {"Mooney"}, {}},
                                         UsersRow{"Nothing", {}, {}}),
                         [](const testing::TestParamInfo<UsersRow>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(PanelUsersTest, FoldersOfTitlesFindsEachTitlesFolderOnce) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Twin", {"Twin A", "Twin B"});
  EXPECT_EQ(FoldersOfTitles(w_.workspace, w_.settings.m_Cur.m_AircraftFolder,
                            {"Twin B", "Twin A", "Learjet", "Nobody"})
                .size(),
            2u);
  std::vector<std::string> folders =
      FoldersOfTitles(w_.workspace, w_.settings.m_Cur.m_AircraftFolder, {"Twin B", "Learjet"});
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{"Jet", "Twin"}));
}

TEST_F(PanelUsersTest, TheQuestionNamesEachAircraftAndItsPanel) {
  EXPECT_EQ(PanelLossQuestion({{"Mooney Bravo", "Trainer\\panel\\"}}),
            "Mooney Bravo uses the panel Trainer\\panel\\.\nMothball packs that panel away with its "
            "aircraft: until "
            "it is rolled out again, the simulator shows no panel for that aircraft.\n\nMothball anyway?");
}

TEST_F(PanelUsersTest, TheArchiveHoldingAPanelIsFoundInAnyCapitals) {
  test::MakeMothballArchive(w_.ArchiveHost(), "TRAINER", {"Trainer"});
  EXPECT_EQ(ArchiveHoldingPanel(w_.ArchiveHost(), "Trainer\\panel\\"), "TRAINER.zip");
  EXPECT_EQ(ArchiveHoldingPanel(w_.ArchiveHost(), "Jet\\panel\\"), "");
}

}  // namespace
}  // namespace avimor
