#include "platform/paths/environment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;

struct EnvironmentCase {
  const char* label;
  std::map<std::string, std::string> variables;
  const char* accountHome;
  EnvironmentFolders expected;
};

class EnvironmentFallbacks : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentFallbacks, GiveEveryFolderFromOneHome) {
  const EnvironmentCase& row = GetParam();
  const EnvironmentFolders folders = EnvironmentFolders::Read(
      [&](const char* name) {
        const auto found = row.variables.find(name);
        return found == row.variables.end() ? nullptr : found->second.c_str();
      },
      row.accountHome);
  EXPECT_EQ(folders.home, row.expected.home);
  EXPECT_EQ(folders.winePrefix, row.expected.winePrefix);
  EXPECT_EQ(folders.configHome, row.expected.configHome);
  EXPECT_EQ(folders.dataHome, row.expected.dataHome);
  EXPECT_EQ(folders.cacheHome, row.expected.cacheHome);
}

const fs::path kNone;

INSTANTIATE_TEST_SUITE_P(
    Cases, EnvironmentFallbacks,
    testing::Values(
        EnvironmentCase{
            "HomeOnly",
            {{"HOME", "/home/pilot"}},
            "/home/account",
            {"/home/pilot", kNone, "/home/pilot/.config", "/home/pilot/.local/share", "/home/pilot/.cache"}},
        EnvironmentCase{"XdgFolders",
                        {{"HOME", "/home/pilot"},
                         {"XDG_CONFIG_HOME", "/srv/config"},
                         {"XDG_DATA_HOME", "/srv/data"},
                         {"XDG_CACHE_HOME", "/srv/cache"},
                         {"WINEPREFIX", "/games/prefix"}},
                        "/home/account",
                        {"/home/pilot", "/games/prefix", "/srv/config", "/srv/data", "/srv/cache"}},
        EnvironmentCase{
            "RelativeXdgIgnored",
            {{"HOME", "/home/pilot"},
             {"XDG_CONFIG_HOME", "config"},
             {"XDG_DATA_HOME", "./data"},
             {"XDG_CACHE_HOME", ""}},
            "/home/account",
            {"/home/pilot", kNone, "/home/pilot/.config", "/home/pilot/.local/share", "/home/pilot/.cache"}},
        EnvironmentCase{
            "EmptyWinePrefixUnset",
            {{"HOME", "/home/pilot"}, {"WINEPREFIX", ""}},
            "/home/account",
            {"/home/pilot", kNone, "/home/pilot/.config", "/home/pilot/.local/share", "/home/pilot/.cache"}},
        // Settings and data both follow the account's home, never one of them the root.
        EnvironmentCase{"NoHomeTakesTheAccountHome",
                        {},
                        "/home/account",
                        {"/home/account", kNone, "/home/account/.config", "/home/account/.local/share",
                         "/home/account/.cache"}},
        EnvironmentCase{
            "EmptyHomeTakesTheAccountHome",
            {{"HOME", ""}, {"XDG_DATA_HOME", "/srv/data"}},
            "/home/account",
            {"/home/account", kNone, "/home/account/.config", "/srv/data", "/home/account/.cache"}},
        EnvironmentCase{"NoHomeAtAll",
                        {{"XDG_CONFIG_HOME", "/srv/config"}},
                        "",
                        {kNone, kNone, "/srv/config", kNone, kNone}}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.label); });

TEST(DefaultWinePrefix, IsWinePrefixElseWineInHome) {
  EXPECT_EQ(DefaultWinePrefix("/home/pilot", "/games/prefix"), fs::path("/games/prefix"));
  EXPECT_EQ(DefaultWinePrefix("/home/pilot", ""), fs::path("/home/pilot/.wine"));
  EXPECT_EQ(DefaultWinePrefix("", "/games/prefix"), fs::path("/games/prefix"));
  EXPECT_EQ(DefaultWinePrefix("", ""), fs::path());
}

TEST(OrRootFolder, IsTheRootOnlyWithoutAFolder) {
  EXPECT_EQ(OrRootFolder("/home/pilot/.cache"), fs::path("/home/pilot/.cache"));
  EXPECT_EQ(OrRootFolder(""), fs::path("/"));
}

}  // namespace
}  // namespace avimor::platform
