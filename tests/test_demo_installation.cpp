#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// The demo installation is what ./run.sh starts on: it must look like a real prefix to Avimor.
class DemoInstallationTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    const auto made =
        test::RunProgram({"python3", AVIMOR_SOURCE_DIR "/tools/make-demo.py", (*dir_ / "demo").string()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  static void TearDownTestSuite() { delete dir_; }

  static test::RunResult Cli(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {AVIMOR_CLI};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const fs::path demo = *dir_ / "demo";
    return test::RunProgram(argv,
                            {{"WINEPREFIX", (demo / "prefix").string()},
                             {"XDG_CONFIG_HOME", (demo / "config").string()},
                             {"XDG_CACHE_HOME", (demo / "cache").string()}},
                            demo);
  }

  static test::TempDir* dir_;
};

test::TempDir* DemoInstallationTest::dir_ = nullptr;

TEST_F(DemoInstallationTest, EverySimulatorIsInstalledWithItsAircraftFolder) {
  const auto result = Cli({"sims"});
  ASSERT_EQ(result.status, 0) << result.err;
  const fs::path drive_c = *dir_ / "demo" / "prefix" / "drive_c";
  int installed = 0;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) {
      fields.push_back(field);
    }
    ASSERT_EQ(fields.size(), 5u) << line;
    EXPECT_EQ(fields[1], "1") << line;
    ASSERT_EQ(fields[3].substr(0, 3), "C:\\") << line;
    std::string relative = fields[3].substr(3);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    EXPECT_TRUE(fs::is_directory(drive_c / relative)) << relative;
    ++installed;
  }
  EXPECT_EQ(installed, 5);
}

TEST_F(DemoInstallationTest, StartsOnTheNewestSimulator) {
  const auto result = Cli({"settings"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("m_CurrentSim=FS2002\n"), std::string::npos);
  EXPECT_NE(result.out.find("m_TempFolder=C:\\windows\\TEMP\n"), std::string::npos);
}

}  // namespace
}  // namespace avimor
