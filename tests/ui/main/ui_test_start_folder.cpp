// The window started from different folders: its archive folders are Avimor's own, not the
// folder it happens to be started from.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/ui_support/sample_fleet.h"
#include "tests/ui_support/window_fixture.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

class StartFolderTest : public WindowTest {
 protected:
  StartFolderTest() { AddSampleFleet(install_); }
};

struct Started {
  std::vector<std::string> archiveFolders;
  QStringList mothballed;
  bool operator==(const Started&) const = default;
};

TEST_F(StartFolderTest, FindsTheSameArchivesFromEveryWorkingFolder) {
  std::vector<Started> seen;
  for (const fs::path& start : {install_.WorkFolder(), dir_ / "home" / "downloads"}) {
    fs::create_directories(start);
    ScopedCwd cwd(start);
    OpenWindow();
    Started started;
    for (SimId sim : kAllSims) {
      started.archiveFolders.push_back(View().GetSettings().Sim(sim).m_ArchiveFolder);
    }
    started.mothballed = Entries(Mothballed());
    seen.push_back(started);
    CloseWindow();
    EXPECT_TRUE(fs::is_empty(start)) << start;
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0].archiveFolders[static_cast<int>(SimId::FS2002)],
            "C:\\Program Files\\Avimor\\AircraftFS2002\\");
  EXPECT_FALSE(seen[0].mothballed.isEmpty());
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace avimor::test
