#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/fs2002_cli.h"
#include "tests/support/mothball_fixture.h"
#include "tests/support/sim_fixtures.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// FS2002 at C:\Games\FS2002 with two aircraft, one with a panel, and one mothballed aircraft.
class CliMessagesTest : public test::Fs2002CliTest {
 protected:
  CliMessagesTest() {
    test::MakeAircraftFolder(Aircraft(), "c172", {"Cessna 172"});
    // Gives the assign case a panel that exists, so that the entry Nobody is the only thing wrong
    // with it.
    test::WriteFile(Aircraft() / "c172" / "panel" / "panel.cfg", "[Window Titles]\r\nWindow00=Main\r\n");
    test::MakeAircraftFolder(Aircraft(), "Cub", {"Piper Cub"});
    test::MakeMothballArchive(Archives(), "Beaver", {"DHC-2 Beaver"});
  }
};

struct NotFoundCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string list;  // the list the message names
  // GoogleTest prints the parameter through this when a case fails; without it the struct would
  // appear as raw bytes.
  friend void PrintTo(const NotFoundCase& c, std::ostream* out) { *out << c.name; }
};

class CliNotFoundTest : public CliMessagesTest, public testing::WithParamInterface<NotFoundCase> {};

// Every command that takes an entry or a title says so the same way when none answers to it,
// prints nothing and changes nothing.
TEST_P(CliNotFoundTest, SaysCouldntFindAndFails) {
  const test::TreeSnapshot aircraft = test::Snapshot(Aircraft());
  const test::TreeSnapshot archives = test::Snapshot(Archives());
  const auto result = Cli(GetParam().arguments);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // The full text is compared, so a second line or a different prefix fails too.
  EXPECT_EQ(result.err, "Avimor: Couldn't find Nobody in " + GetParam().list + " aircraft list.\n");
  EXPECT_EQ(test::Snapshot(Aircraft()), aircraft);
  EXPECT_EQ(test::Snapshot(Archives()), archives);
}

// The list follows from where a command looks: archive, rollout and mothballed-picture search the
// mothballed aircraft, the others here the installed ones.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliNotFoundTest,
    testing::Values(NotFoundCase{"Folder", {"folder", "Nobody"}, "available"},
                    NotFoundCase{"Archive", {"archive", "Nobody"}, "mothballed"},
                    NotFoundCase{"Mothball", {"mothball", "Nobody"}, "available"},
                    NotFoundCase{"RollOut", {"rollout", "Nobody"}, "mothballed"},
                    NotFoundCase{"Pictures", {"pictures", "Nobody"}, "available"},
                    NotFoundCase{"MothballedPicture", {"mothballed-picture", "Nobody"}, "mothballed"},
                    NotFoundCase{"Panel", {"panel", "Nobody"}, "available"},
                    NotFoundCase{"Assign", {"assign", "Nobody", "c172\\panel\\"}, "available"},
                    NotFoundCase{"Restore", {"restore", "Nobody"}, "available"}),
    [](const testing::TestParamInfo<NotFoundCase>& info) { return info.param.name; });

// A refusal of Avimor's own: what makes Mothball refuse, and a word of the message it must give.
struct RefusalCase {
  std::string name;
  std::function<void(const fs::path& aircraft, const fs::path& archives)> arrange;
  std::string mentions;
  friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

class CliRefusalTest : public CliMessagesTest, public testing::WithParamInterface<RefusalCase> {};

// Its messages are Avimor's words to the user: no routine name before them.
TEST_P(CliRefusalTest, NamesNoRoutine) {
  // The obstacle has to be in place before the snapshot, since it may itself change the aircraft
  // folder; taken earlier, the snapshot would differ even when mothball does nothing.
  GetParam().arrange(Aircraft(), Archives());
  const test::TreeSnapshot aircraft = test::Snapshot(Aircraft());
  const auto result = Cli({"mothball", "Piper Cub"});
  EXPECT_EQ(result.status, 1);
  // Stops the test here on an empty message, so size() - 1 below cannot wrap around.
  ASSERT_TRUE(result.err.starts_with("Avimor: ")) << result.err;
  EXPECT_EQ(result.err.find("()"), std::string::npos) << result.err;
  // The first line break must be the last character, so the message is exactly one line: in a text
  // of 10 characters it is found at 9.
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
  EXPECT_EQ(test::Snapshot(Aircraft()), aircraft);
}

void ArchiveAlreadyThere(const fs::path&, const fs::path& archives) {
  // Only the file name clashes: the folder Cub would become Cub.zip, and the title Old inside the
  // existing archive plays no part.
  test::MakeMothballArchive(archives, "Cub", {"Old"});
}

void FolderHoldsALink(const fs::path& aircraft, const fs::path&) {
  // The link leads to a neighbouring aircraft, so the snapshot afterwards also covers the folder
  // it points to.
  fs::create_directory_symlink(aircraft / "c172", aircraft / "Cub" / "c");
}

INSTANTIATE_TEST_SUITE_P(Mothball, CliRefusalTest,
                         testing::Values(RefusalCase{"ArchiveAlreadyThere", ArchiveAlreadyThere, "Cub.zip"},
                                         RefusalCase{"FolderHoldsALink", FolderHoldsALink, "symbolic link"}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A failure that ends a command shows its message; with --verbose the codes behind it follow on a
// line of their own, for a bug report, and only then.
TEST_F(CliMessagesTest, VerbosePrintsTheCodesBehindAFailedZipOperation) {
  const auto damage = [this] {
    test::WriteCraftedZip(Archives() / "Otter.zip",
                          {test::CraftedEntry("Otter/aircraft.cfg", test::AircraftCfg({"Otter"})),
                           test::CraftedEntry("Otter/otter.mdl", "model data").FlipDataByte()});
  };
  damage();
  const test::RunResult plain = Cli({"rollout", "Otter"});
  EXPECT_EQ(plain.status, 1);
  EXPECT_TRUE(plain.err.starts_with("Avimor: ")) << plain.err;
  EXPECT_EQ(plain.err.find("libzip error"), std::string::npos) << plain.err;

  damage();
  const test::RunResult verbose = Cli({"--verbose", "rollout", "Otter"});
  EXPECT_EQ(verbose.status, 1);
  EXPECT_EQ(verbose.err, plain.err + "avimor-cli: libzip error 7\n");
  EXPECT_TRUE(fs::exists(Archives() / "Otter.zip"));
  EXPECT_FALSE(fs::exists(Aircraft() / "Otter"));
}

// A download that libarchive cannot read: its code follows the message under --verbose.
TEST_F(CliMessagesTest, VerbosePrintsTheCodeBehindADownloadThatCannotBeRead) {
  test::WriteFile(dir_ / "notes.zip", "just text");
  const test::RunResult plain = Cli({"install", (dir_ / "notes.zip").string()});
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.err.find("libarchive error"), std::string::npos) << plain.err;
  const test::RunResult verbose = Cli({"--verbose", "install", (dir_ / "notes.zip").string()});
  EXPECT_EQ(verbose.status, 1);
  EXPECT_TRUE(verbose.err.starts_with(plain.err + "avimor-cli: libarchive error ")) << verbose.err;
  EXPECT_EQ(std::count(verbose.err.begin(), verbose.err.end(), '\n'), 2) << verbose.err;
}

}  // namespace
}  // namespace avimor
