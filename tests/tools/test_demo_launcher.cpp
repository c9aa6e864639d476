// The demo installation's programs: every simulator's executable is a Windows program that Start
// hands to wine, and the settings offer two add-on applications that start as they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/settings_store.h"
#include "platform/registry/registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/process_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream row(line);
  for (std::string field; std::getline(row, field, '\t');) {
    fields.push_back(field);
  }
  return fields;
}

// A PE file: "MZ", and "PE\0\0" where the DOS header's last field points.
bool IsPortableExecutable(const fs::path& file) {
  const std::string bytes = test::ReadFile(file);
  if (bytes.size() < 0x40 || bytes.compare(0, 2, "MZ") != 0) {
    return false;
  }
  std::uint32_t offset = 0;
  for (int i = 3; i >= 0; --i) {
    offset = (offset << 8) | static_cast<unsigned char>(bytes[0x3c + i]);
  }
  return offset + 4 <= bytes.size() && bytes.compare(offset, 4, std::string("PE\0\0", 4)) == 0;
}

class DemoLauncherTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    const auto made = test::RunProgram({"python3", AVIMOR_SOURCE_DIR "/tools/make-demo.py", Demo().string()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  static void TearDownTestSuite() { delete dir_; }

  static fs::path Demo() { return *dir_ / "demo"; }
  static fs::path DriveC() { return fs::canonical(Demo() / "prefix" / "drive_c"); }
  // "C:\a\b" inside the demo prefix.
  static fs::path HostPath(const std::string& windowsPath) {
    std::string relative = windowsPath.substr(3);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return DriveC() / relative;
  }
  static test::RunResult Cli(const std::vector<std::string>& arguments) {
    test::CliPlace place = test::CliPlace::Under(Demo());
    place.work = Demo();
    return test::RunCli(place, arguments);
  }
  // The add-on entries of the settings: name, command line, command id.
  static std::vector<std::vector<std::string>> AddOns() {
    const auto settings = Cli({"settings"});
    EXPECT_EQ(settings.status, 0) << settings.err;
    std::vector<std::vector<std::string>> apps;
    for (const std::string& line : test::Lines(settings.out)) {
      if (line.starts_with("m_Apps[")) {
        apps.push_back(Fields(line.substr(line.find('=') + 1)));
      }
    }
    return apps;
  }

  static test::TempDir* dir_;
  test::TempDir records_;
};

test::TempDir* DemoLauncherTest::dir_ = nullptr;

TEST_F(DemoLauncherTest, EverySimulatorStartsAWindowsStandInThroughWine) {
  const auto sims = Cli({"sims"});
  ASSERT_EQ(sims.status, 0) << sims.err;
  int started = 0;
  for (const std::string& line : test::Lines(sims.out)) {
    const std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 5u) << line;
    const std::string& exePath = fields[2];
    SCOPED_TRACE(exePath);
    EXPECT_TRUE(IsPortableExecutable(HostPath(exePath)));

    // Start runs the executable path as it is, blanks and all.
    const test::Recorder wine(records_ / fields[0] / "wine", records_ / fields[0] / "record");
    const test::ScopedEnv loader("WINELOADER", wine.Program().string());
    const auto run = Cli({"run", exePath});
    EXPECT_EQ(run.status, 0) << run.err;
    const test::Record record = wine.WaitForRecord();
    EXPECT_EQ(record.arguments,
              (std::vector<std::string>{wine.Program().string(), HostPath(exePath).string()}));
    EXPECT_EQ(record.values.at("prefix"), (Demo() / "prefix").string());
    ++started;
  }
  EXPECT_EQ(started, kSimCount);
}

TEST_F(DemoLauncherTest, TheSettingsOfferAWindowsAndAHostAddOn) {
  const auto apps = AddOns();
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0][2], "1324");
  EXPECT_EQ(apps[1][2], "1325");

  const test::Recorder wine(records_ / "wine", records_ / "planner");
  const test::ScopedEnv loader("WINELOADER", wine.Program().string());
  ASSERT_EQ(Cli({"run", apps[0][1]}).status, 0);
  const test::Record planner = wine.WaitForRecord();
  ASSERT_EQ(planner.arguments.size(), 4u);
  EXPECT_TRUE(IsPortableExecutable(planner.arguments[1])) << planner.arguments[1];
  EXPECT_EQ(planner.arguments[2], "/route");
  // A Windows program is handed Windows-form paths as they are.
  EXPECT_TRUE(planner.arguments[3].starts_with("C:\\")) << planner.arguments[3];

  const test::Recorder opener(records_ / "bin" / "xdg-open", records_ / "opener");
  const char* path = std::getenv("PATH");
  const test::ScopedEnv searchPath("PATH", (records_ / "bin").string() + ":" + (path != nullptr ? path : ""));
  ASSERT_EQ(Cli({"run", apps[1][1]}).status, 0);
  const test::Record folder = opener.WaitForRecord();
  ASSERT_EQ(folder.arguments.size(), 2u);
  // A host program is handed host paths.
  EXPECT_TRUE(fs::is_directory(folder.arguments[1])) << folder.arguments[1];
  EXPECT_EQ(fs::path(folder.arguments[1]).filename(), "Aircraft");
}

TEST(DemoSettingsTest, AnApplicationListOfTheUsersOwnIsKept) {
  const test::TempDir dir;
  platform::UserRegistry user(dir / "demo" / "config" / "avimor" / "user.reg");
  user.SetValue(kMenuKey, "Item0", platform::RegValue::Text("Mine"));
  const auto made =
      test::RunProgram({"python3", AVIMOR_SOURCE_DIR "/tools/make-demo.py", (dir / "demo").string()});
  ASSERT_EQ(made.status, 0) << made.err;
  const auto value = user.Query(kMenuKey, "Item0");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->AsText(), "Mine");
  EXPECT_FALSE(user.Query(kMenuKey, "Item1").has_value());
}

}  // namespace
}  // namespace avimor
