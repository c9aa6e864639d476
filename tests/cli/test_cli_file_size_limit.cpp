#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/mothball_fixture.h"
#include "tests/support/sim_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// Data that hardly compresses, so the archive is as large as the file.
std::string Noise(std::size_t size) {
  std::string noise(size, '\0');
  std::uint32_t state = 2463534242u;
  for (char& byte : noise) {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    byte = static_cast<char>(state);
  }
  return noise;
}

struct LimitCase {
  std::string name;
  std::vector<std::string> arguments;
};

// avimor-cli under a file-size limit (ulimit -f, as a quota or a full disk would stop it) far below
// the 300 KB that Mothball or Roll Out must write.
class CliFileSizeLimitTest : public test::Fs2002CliTest, public testing::WithParamInterface<LimitCase> {
 protected:
  CliFileSizeLimitTest() {
    test::MakeAircraftFolder(Aircraft(), "Cub", {"Piper Cub"});
    test::WriteFile(Aircraft() / "Cub" / "texture" / "photo.bmp", Noise(300000));
    test::MakeZip(Archives() / "Beaver.zip", {{"Beaver/aircraft.cfg", test::AircraftCfg({"DHC-2 Beaver"})},
                                              {"Beaver/texture/photo.bmp", Noise(300000)}});
  }

  // What the command works on; the session may add default archive folders of other simulators.
  std::pair<test::TreeSnapshot, test::TreeSnapshot> Fleet() const {
    return {test::Snapshot(Aircraft()), test::Snapshot(Archives())};
  }
};

TEST_P(CliFileSizeLimitTest, FailedWriteEndsInTheMessageAndLosesNothing) {
  const auto before = Fleet();
  std::vector<std::string> argv = {"sh", "-c", "ulimit -f 100 && exec \"$0\" \"$@\"", AVIMOR_CLI};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const test::CliPlace place = test::CliPlace::Under(dir_.path());
  fs::create_directories(place.work);
  const test::RunResult result = test::RunProgram(argv, place.Environment(), place.work);

  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_TRUE(result.err.starts_with("Avimor: Unable to write ")) << result.err;
  EXPECT_NE(result.err.find("File too large"), std::string::npos) << result.err;
  EXPECT_EQ(Fleet(), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, CliFileSizeLimitTest,
                         testing::Values(LimitCase{"Mothball", {"mothball", "Piper Cub"}},
                                         LimitCase{"RollOut", {"rollout", "DHC-2 Beaver"}}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
