#include "platform/files/file_system_sync.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;

struct SyncCase {
  std::string name;
  fs::path (*make)(const test::TempDir& folder);
  bool synced;
};

class SyncFileSystemTest : public testing::TestWithParam<SyncCase> {
 protected:
  test::TempDir folder_;
};

TEST_P(SyncFileSystemTest, FlushesThroughAnyPathOnTheFileSystem) {
  const fs::path path = GetParam().make(folder_);
  EXPECT_EQ(SyncFileSystem(path), GetParam().synced);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SyncFileSystemTest,
    testing::Values(SyncCase{"Folder", [](const test::TempDir& f) { return f.path(); }, true},
                    SyncCase{"File",
                             [](const test::TempDir& f) {
                               test::WriteFile(f / "aircraft.cfg", "title=x\r\n");
                               return f / "aircraft.cfg";
                             },
                             true},
                    SyncCase{"Missing", [](const test::TempDir& f) { return f / "gone" / "aircraft.cfg"; },
                             false}),
    [](const testing::TestParamInfo<SyncCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor::platform
