#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/sim_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// FS2002 with the folders Alpha, Bravo and Charlie installed, and the archives Delta, Echo and
// Foxtrot mothballed; each holds one aircraft of its own name.
class CliManyTest : public test::Fs2002CliTest {
 protected:
  CliManyTest() {
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
      test::MakeAircraftFolder(Aircraft(), name, {name});
    }
    for (const char* name : {"Delta", "Echo", "Foxtrot"}) {
      test::MakeMothballArchive(Archives(), name, {name});
    }
  }
};

struct ManyRow {
  std::string name;
  std::vector<std::string> arguments;
  std::function<void(const fs::path& aircraft, const fs::path& archives)> arrange;
  int status;
  std::string mentions;                // in the message; empty: no message
  std::vector<std::string> installed;  // the aircraft folders afterwards
  std::vector<std::string> archived;   // the archives' base names afterwards
};

class CliManyRunTest : public CliManyTest, public testing::WithParamInterface<ManyRow> {};

TEST_P(CliManyRunTest, DoesEachInTurnAndStopsAtTheFirstFailure) {
  const ManyRow& row = GetParam();
  row.arrange(Aircraft(), Archives());
  const auto result = Cli(row.arguments);
  EXPECT_EQ(result.status, row.status) << result.err;
  if (row.mentions.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_NE(result.err.find(row.mentions), std::string::npos) << result.err;
  }
  for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}) {
    const bool installed = std::find(row.installed.begin(), row.installed.end(), name) != row.installed.end();
    const bool archived = std::find(row.archived.begin(), row.archived.end(), name) != row.archived.end();
    EXPECT_EQ(fs::exists(Aircraft() / name / "aircraft.cfg"), installed) << name;
    EXPECT_EQ(fs::exists(Archives() / (std::string(name) + ".zip")), archived) << name;
  }
}

void Nothing(const fs::path&, const fs::path&) {}

// Mothball refuses a folder holding a link, and changes nothing of it.
void BravoHoldsALink(const fs::path& aircraft, const fs::path&) {
  fs::create_directory_symlink(aircraft / "Alpha", aircraft / "Bravo" / "link");
}

// Roll Out refuses to unpack over a folder that is installed.
void EchoIsInstalledToo(const fs::path& aircraft, const fs::path&) {
  test::MakeAircraftFolder(aircraft, "Echo", {"Echo Installed"});
}

// An archive beside them that cannot be read: every reading of the mothballed list tells of it,
// which is no failure of the Roll Out under way.
void GolfIsDamaged(const fs::path&, const fs::path& archives) {
  test::WriteFile(archives / "Golf.zip", "just text");
}

INSTANTIATE_TEST_SUITE_P(Runs, CliManyRunTest,
                         testing::Values(ManyRow{"MothballThree",
                                                 {"mothball", "Alpha", "Bravo", "Charlie"},
                                                 Nothing,
                                                 0,
                                                 "",
                                                 {},
                                                 {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}},
                                         ManyRow{"MothballSecondFails",
                                                 {"mothball", "Alpha", "Bravo", "Charlie"},
                                                 BravoHoldsALink,
                                                 1,
                                                 "symbolic link",
                                                 {"Bravo", "Charlie"},
                                                 {"Alpha", "Delta", "Echo", "Foxtrot"}},
                                         ManyRow{"MothballSecondUnknown",
                                                 {"mothball", "Alpha", "Nobody", "Charlie"},
                                                 Nothing,
                                                 1,
                                                 "Couldn't find Nobody in available aircraft list.",
                                                 {"Bravo", "Charlie"},
                                                 {"Alpha", "Delta", "Echo", "Foxtrot"}},
                                         ManyRow{"RollOutThree",
                                                 {"rollout", "Delta", "Echo", "Foxtrot"},
                                                 Nothing,
                                                 0,
                                                 "",
                                                 {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"},
                                                 {}},
                                         ManyRow{"RollOutPastADamagedArchive",
                                                 {"rollout", "Delta", "Echo", "Foxtrot"},
                                                 GolfIsDamaged,
                                                 0,
                                                 "Golf.zip",
                                                 {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"},
                                                 {}},
                                         ManyRow{"RollOutSecondFails",
                                                 {"rollout", "Delta", "Echo", "Foxtrot"},
                                                 EchoIsInstalledToo,
                                                 1,
                                                 "Echo",
                                                 {"Alpha", "Bravo", "Charlie", "Delta", "Echo"},
                                                 {"Echo", "Foxtrot"}}),
                         [](const testing::TestParamInfo<ManyRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
