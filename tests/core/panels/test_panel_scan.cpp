/*
 * Runs ScanPanels over small aircraft trees built by PanelTree and compares the folder names it
 * returns. Those names are relative to the aircraft folder, use backslashes and end in one. The
 * order of the results depends on the file system, so tests that expect several panels sort them
 * first. The last suite repeats one scenario for several kinds of troublesome panel.cfg, each
 * placed beside two ordinary aircraft.
 */
#include "core/panels/panel_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/hostile_files.h"
#include "tests/support/panel_tree.h"

namespace avimor {
namespace {

namespace fs = std::filesystem;
using test::kAliasToTrainerText;
using test::kOwnPanelText;
using test::PanelTree;

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Scan(const PanelTree& tree) {
  return ScanPanels(tree.drives(), tree.aircraftFolder());
}

TEST(PanelScan, ListsEveryOwnPanelAndNoAlias) {
  PanelTree tree;
  tree.Write("Trainer\\panel\\panel.cfg", kOwnPanelText);
  tree.Write("Glider\\panel\\panel.cfg", kOwnPanelText);
  tree.Write("Glider\\panel.2\\panel.cfg", kOwnPanelText);
  tree.Write("Glider\\aircraft.cfg", "[fltsim.0]\r\ntitle=Glider\r\n");
  // Folder and file names match in whatever case they have on disk, and the result keeps the
  // folder's own spelling.
  tree.Write("Cub\\Panel\\PANEL.CFG", kOwnPanelText);
  tree.Write("Cub\\Panel\\panel.bmp", "BM");
  tree.Write("Copy\\panel\\panel.cfg", kAliasToTrainerText);
  tree.Write("Copy\\panel.old\\panel.cfg", "// nothing here\r\n");
  // The blank after the closing bracket matters: with it the header does not make the folder a
  // panel of its own.
  tree.Write("Copy\\panel.bak\\panel.cfg", "[Window Titles] \r\n");
  tree.Write(".hidden\\panel\\panel.cfg", kOwnPanelText);
  EXPECT_EQ(Sorted(Scan(tree)),
            (std::vector<std::string>{".hidden\\panel\\", "Cub\\Panel\\", "Glider\\panel.2\\",
                                      "Glider\\panel\\", "Trainer\\panel\\"}));
}

TEST(PanelScan, ListsPanelFoldersNestedBelowOtherPanelFolders) {
  PanelTree tree;
  tree.Write("Big\\panel\\panel.cfg", kOwnPanelText);
  tree.Write("Big\\panel\\extra\\panel\\panel.cfg", kOwnPanelText);
  // The folder is called deeper, not panel: holding a panel.cfg is what counts, whatever the
  // folder's name.
  tree.Write("Big\\panel\\extra\\panel\\deeper\\panel.cfg", kOwnPanelText);
  tree.Write("Big\\panel\\extra\\alias\\panel.cfg", kAliasToTrainerText);
  tree.Write("Big\\a\\b\\c\\d\\e\\f\\panel.cfg", kOwnPanelText);
  EXPECT_EQ(Sorted(Scan(tree)),
            (std::vector<std::string>{"Big\\a\\b\\c\\d\\e\\f\\", "Big\\panel\\", "Big\\panel\\extra\\panel\\",
                                      "Big\\panel\\extra\\panel\\deeper\\"}));
}

TEST(PanelScan, WalksDepthFirstInTheFileSystemsOrder) {
  PanelTree tree;
  tree.Write("A\\panel\\panel.cfg", kOwnPanelText);
  tree.Write("A\\panel\\sub\\panel.cfg", kOwnPanelText);
  tree.Write("B\\panel\\panel.cfg", kOwnPanelText);
  const std::vector<std::string> panels = Scan(tree);
  // The size must be certain before end() - 1 is formed below.
  ASSERT_EQ(panels.size(), 3u);
  // Whatever order the folders come in, A's two panels are found together.
  const auto b = std::find(panels.begin(), panels.end(), "B\\panel\\");
  // B in the middle would mean A's two panels were split. If B were missing, find would return
  // end(), which equals neither position, so the check fails then too.
  EXPECT_TRUE(b == panels.begin() || b == panels.end() - 1) << testing::PrintToString(panels);
}

TEST(PanelScan, NeverFollowsALinkToAFolder) {
  PanelTree tree;
  tree.Write("Trainer\\panel\\panel.cfg", kOwnPanelText);
  // The target resolves from Trainer\panel, so loop leads back to Trainer and a scan that followed
  // it would descend without end.
  fs::create_symlink("..", tree.Host("Trainer\\panel\\loop"));
  // If followed, this link would list the same panel a second time, as TrainerLink\panel\.
  fs::create_symlink(tree.Host("Trainer"), tree.Host("TrainerLink"));
  EXPECT_EQ(Scan(tree), (std::vector<std::string>{"Trainer\\panel\\"}));
}

TEST(PanelScan, AnUnreadablePanelCfgLeavesTheOtherFoldersListed) {
  PanelTree tree;
  tree.Write("Trainer\\panel\\panel.cfg", kOwnPanelText);
  tree.Write("Zulu\\panel\\panel.cfg", kOwnPanelText);
  fs::create_directories(tree.Host("Broken\\panel"));
  // A dangling link: the folder does have an entry named panel.cfg, but opening it fails.
  fs::create_symlink("missing.cfg", tree.Host("Broken\\panel\\panel.cfg"));
  EXPECT_EQ(Sorted(Scan(tree)), (std::vector<std::string>{"Trainer\\panel\\", "Zulu\\panel\\"}));
}

TEST(PanelScan, MissingAircraftFolderListsNothing) {
  PanelTree tree;
  EXPECT_TRUE(ScanPanels(tree.drives(), "C:\\NoSuchFolder\\").empty());
  EXPECT_TRUE(ScanPanels(tree.drives(), "Q:\\Aircraft\\").empty());
}

// A FIFO, an endless device or a huge file as one aircraft's panel.cfg: the scan neither hangs nor
// runs out of memory, and the other aircraft's panels stay listed.
class HostilePanelScanTest : public testing::TestWithParam<test::HostileKind> {};

TEST_P(HostilePanelScanTest, TheOtherPanelsStayListed) {
  PanelTree tree;
  tree.Write("Alpha\\panel\\panel.cfg", kOwnPanelText);
  tree.Write("Bravo\\panel\\panel.cfg", kOwnPanelText);
  test::MakeHostileFile(tree.Host("Hostile\\panel\\panel.cfg"), GetParam(), "[Window Titles]\r\n");
  std::vector<std::string> expected = {"Alpha\\panel\\", "Bravo\\panel\\"};
  // Only this kind still counts as a panel; the other three are left out. Appending it last keeps
  // the expected list sorted, since Hostile follows Alpha and Bravo.
  if (GetParam() == test::HostileKind::kBeyondBound) {
    expected.push_back("Hostile\\panel\\");
  }
  EXPECT_EQ(Sorted(Scan(tree)), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostilePanelScanTest,
                         testing::Values(test::HostileKind::kFifo, test::HostileKind::kLinkToZero,
                                         test::HostileKind::kEndlessLine, test::HostileKind::kBeyondBound),
                         [](const auto& info) { return test::KindName(info.param); });

}  // namespace
}  // namespace avimor
