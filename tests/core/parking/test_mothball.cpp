/*
 * Checks that mothballing packs an aircraft folder into a zip archive before deleting it, and that
 * rolling out restores the folder and removes the archive. A case lays out folders in the
 * workspace w_, runs the operation on a title, then compares tree snapshots, the available and
 * mothballed lists and the messages shown. The failure cases use a hook that runs once the archive
 * is written, a forked child with a file size limit, or awkward files, to show that the folder
 * survives. A final table runs both button handlers and checks the kind of outcome they return
 * against what was shown.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "core/parking/folder_tree.h"
#include "core/parking/interrupted_work.h"
#include "core/parking/mothball.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/rollout.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/mothball_fixture.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Snapshot;

class MothballTest : public test::ParkingTest {
 protected:
  // Names come back in the archive's own index order. The layout test depends on that, so they
  // must not be sorted here.
  std::vector<std::string> EntryNames(const fs::path& archive) {
    platform::ZipArchive zip;
    zip.OpenZip(archive, platform::ZipMode::Existing);
    std::vector<std::string> names;
    for (int i = 0; i < zip.ZipEntryCount(); ++i) {
      names.push_back(zip.ZipEntry(i).name);
    }
    zip.Discard();
    return names;
  }
};

TEST_F(MothballTest, ArchivesFilesFirstThenEachSubfolderWithItsEntries) {
  test::WriteFile(w_.AircraftHost() / "F" / "aircraft.cfg", "title=Example\r\n");
  test::WriteFile(w_.AircraftHost() / "F" / "model" / "m.mdl", "model");
  // An empty folder, so the archive needs an entry for the folder itself or it would be lost on
  // the way back.
  fs::create_directories(w_.AircraftHost() / "F" / "texture");
  Mothball("Example");

  // The order of the subfolders is the file system's; within the rule the layout is fixed.
  const std::vector<std::string> names = EntryNames(Archive("F"));
  // Four entries: one file at the top, two subfolders, and one file in model. This is an ASSERT
  // because names[0] and names[1] are indexed next.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "F\\aircraft.cfg");
  // The second entry tells which subfolder the file system listed first. In either order m.mdl
  // must come directly after its own folder, never after texture.
  if (names[1] == "F\\model") {
    EXPECT_EQ(names,
              (std::vector<std::string>{"F\\aircraft.cfg", "F\\model", "F\\model\\m.mdl", "F\\texture"}));
  } else {
    EXPECT_EQ(names,
              (std::vector<std::string>{"F\\aircraft.cfg", "F\\texture", "F\\model", "F\\model\\m.mdl"}));
  }
  EXPECT_FALSE(fs::exists(w_.AircraftHost() / "F"));
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

TEST_F(MothballTest, OtherZipToolsReadTheArchiveAsTheFolderWas) {
  w_.MakeRichAircraft("Cessna", {"Cessna 172"});
  const test::TreeSnapshot before = Snapshot(w_.AircraftHost());
  Mothball("Cessna 172");
  ASSERT_TRUE(fs::exists(Archive("Cessna")));

  // With -t, unzip checks the stored data against its checksums without writing files; the next
  // call does the extracting.
  const auto tested = test::RunProgram({"unzip", "-tq", Archive("Cessna").string()});
  EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
  const auto unzipped =
      test::RunProgram({"unzip", "-q", Archive("Cessna").string(), "-d", (w_.dir / "unzip").string()});
  ASSERT_EQ(unzipped.status, 0) << unzipped.err;
  // The script requires the directory bit 0x10 on exactly those entries whose name ends in a
  // slash, and no data in a folder entry. Any failed assert makes python3 exit with a non-zero
  // status, and the offending name or comment appears in the error output.
  const auto python =
      test::RunProgram({"python3", "-c",
                        "import sys, zipfile\n"
                        "z = zipfile.ZipFile(sys.argv[1])\n"
                        "assert z.comment == b'Avimor mothballed aircraft archive.', z.comment\n"
                        "for i in z.infolist():\n"
                        "  assert i.create_system == 0, i.filename\n"
                        "  assert (i.external_attr & 0x10 != 0) == i.filename.endswith('/'), i.filename\n"
                        "  assert not i.is_dir() or i.file_size == 0\n"
                        "z.extractall(sys.argv[2])\n",
                        Archive("Cessna").string(), (w_.dir / "python").string()});
  ASSERT_EQ(python.status, 0) << python.err;
  // Takes the tree by value, so clearing the fields leaves the caller's snapshot intact and before
  // can be used twice. Times and read-only flags are dropped because other tools need not restore
  // them; zipfile's extractall, for one, does not set modification times.
  auto contentOnly = [](test::TreeSnapshot tree) {
    for (auto& [name, item] : tree) {
      item.modified = 0;
      item.readOnly = false;
    }
    return tree;
  };
  EXPECT_EQ(contentOnly(Snapshot(w_.dir / "unzip")), contentOnly(before));
  EXPECT_EQ(contentOnly(Snapshot(w_.dir / "python")), contentOnly(before));
}

TEST_F(MothballTest, RoundTripGivesBackTheSameTree) {
  // Two titles share one folder. Mothballing by one title and rolling out by the other shows that
  // the whole folder moves, and that both titles change lists together.
  w_.MakeRichAircraft("Cessna", {"Cessna 172", "Cessna 172 Floats"});
  const test::TreeSnapshot before = Snapshot(w_.AircraftHost());
  Mothball("Cessna 172 Floats");
  EXPECT_TRUE(Snapshot(w_.AircraftHost()).empty());
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Cessna 172", "Cessna 172 Floats"}));
  EXPECT_EQ(w_.available.Count(), 0);

  RollOut("Cessna 172");
  // Nothing is masked here, unlike the comparison with other zip tools: modification times and
  // read-only flags must match as well.
  EXPECT_EQ(Snapshot(w_.AircraftHost()), before);
  EXPECT_FALSE(fs::exists(Archive("Cessna")));
  EXPECT_EQ(w_.available.Entries(), (std::vector<std::string>{"Cessna 172", "Cessna 172 Floats"}));
  EXPECT_EQ(w_.mothballed.Count(), 0);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

// An archive packed from a folder with a read-only file (as Install as Mothballed packs one) brings
// the file back read-only.
TEST_F(MothballTest, ReadOnlyAttributeSurvivesTheRoundTrip) {
  w_.MakeRichAircraft("Cessna", {"Cessna 172"});
  ASSERT_TRUE(platform::SetDosAttributes(w_.AircraftHost() / "Cessna" / "texture" / "skin.bmp",
                                         platform::kAttrReadOnly));
  // Taken after the attribute is set, so the snapshot itself records the file as read-only.
  const test::TreeSnapshot before = Snapshot(w_.AircraftHost());
  // Packs and removes the folder with the two lower-level functions, because the Mothball
  // operation refuses a folder that holds a read-only file.
  ASSERT_TRUE(WriteMothballArchive(w_.workspace, w_.AircraftHost(), "Cessna", w_.ArchiveHost()).IsDone());
  ASSERT_TRUE(RemoveOwnTree(w_.AircraftHost() / "Cessna"));
  RollOut("Cessna 172");
  EXPECT_EQ(Snapshot(w_.AircraftHost()), before);
  EXPECT_TRUE(platform::IsReadOnly(w_.AircraftHost() / "Cessna" / "texture" / "skin.bmp"));
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

TEST_F(MothballTest, PrefixedEntryLooksUpItsTitleAndLeavesThePrefixedEntries) {
  // Cessna has two titles and Piper one. In the expected list below, the two Cessna titles carry
  // the prefix and Piper Cub does not.
  test::MakeAircraftFolder(w_.AircraftHost(), "Cessna", {"Cessna 172", "Cessna 182"});
  test::MakeAircraftFolder(w_.AircraftHost(), "Piper", {"Piper Cub"});
  w_.settings.m_ShowMultiple = true;
  Mothball("!M0->Cessna 172");
  EXPECT_TRUE(fs::exists(Archive("Cessna")));
  // Both prefixed entries are still listed although their folder has been archived, while the
  // mothballed list gains the two plain titles. This fixes the behaviour as it is, so a change
  // that tidies the available list will fail here.
  EXPECT_EQ(w_.available.Entries(),
            (std::vector<std::string>{"!M0->Cessna 172", "!M0->Cessna 182", "Piper Cub"}));
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Cessna 172", "Cessna 182"}));
}

// Where in the order of deletion the read-only file lies.
enum class Place { kFirst, kMiddle, kLast };

// One run of the read-only test. PrintTo lets googletest show the case's name instead of the raw
// bytes of the struct.
struct ReadOnlyCase {
  const char* name;
  Place place;
  friend void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }
};

class MothballReadOnlyTest : public MothballTest, public testing::WithParamInterface<ReadOnlyCase> {};

// Mothball would delete the files before the read-only one and stop there, leaving the aircraft
// installed without them: it refuses before writing anything, naming the file, whichever it is.
TEST_P(MothballReadOnlyTest, FolderIsRefusedWholeWithNoArchive) {
  w_.MakeRichAircraft("Cessna", {"Cessna 172"});
  // Uses the recorded order of the tree instead of fixed file names, so the chosen positions
  // follow whatever order the file system gives.
  const std::vector<std::string> order = RecordFolderTree(w_.AircraftHost(), "Cessna").files;
  // With fewer than three files, two of the places would fall on the same file. Three give the
  // indexes 0, 1 and 2; five give 0, 2 and 4.
  ASSERT_GE(order.size(), 3u);
  const std::size_t index = GetParam().place == Place::kFirst    ? 0
                            : GetParam().place == Place::kMiddle ? order.size() / 2
                                                                 : order.size() - 1;
  const std::string& readOnly = order[index];
  ASSERT_TRUE(platform::SetDosAttributes(HostPath(w_.AircraftHost(), readOnly), platform::kAttrReadOnly));
  // Covers the whole test directory and not just the aircraft folder, so a stray archive, marker
  // or temporary file would also show as a difference.
  const test::TreeSnapshot before = Snapshot(w_.dir.path());

  Mothball("Cessna 172");
  ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
  EXPECT_EQ(Messages()[0],
            readOnly +
                " is read-only, so Mothball could not delete it after packing the folder: clear "
                "its read-only attribute, then mothball again. Mothball has changed nothing.");
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
  EXPECT_EQ(w_.available.Entries(), (std::vector<std::string>{"Cessna 172"}));
  EXPECT_EQ(w_.mothballed.Count(), 0);

  // Once the user has cleared the attribute, Mothball does its work.
  ASSERT_TRUE(platform::SetDosAttributes(HostPath(w_.AircraftHost(), readOnly), platform::kAttrArchive));
  // Shown messages accumulate, so the refusal must be cleared before the second run can be checked
  // for silence.
  w_.messages.shown.clear();
  Mothball("Cessna 172");
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_FALSE(fs::exists(w_.AircraftHost() / "Cessna"));
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Cessna 172"}));
}

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Mothball, MothballReadOnlyTest,
                         testing::Values(ReadOnlyCase{"FirstDeleted", Place::kFirst},
                                         ReadOnlyCase{"InTheMiddle", Place::kMiddle},
                                         ReadOnlyCase{"LastDeleted", Place::kLast}),
                         [](const testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

// The mothballed list knows an archive only by the aircraft.cfg of the folder it holds.
struct ConfigCase {
  // Also serves as the test name, so the same limits on its characters apply.
  const char* name;
  std::string folder;
  std::string configName;  // the file the folder's titles are read from
  bool withAircraftCsl;    // an aircraft.csl beside it as well
  bool refused;
  friend void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }
};

class MothballConfigTest : public MothballTest, public testing::WithParamInterface<ConfigCase> {};

// A folder listed from its aircraft.csl alone would vanish from both lists once mothballed: it is
// refused before anything is written. One with its aircraft.cfg, in any capitals, is mothballed
// and listed.
TEST_P(MothballConfigTest, OnlyAFolderWithItsOwnAircraftCfgIsMothballed) {
  const ConfigCase& c = GetParam();
  test::MakeAircraftFolder(w_.AircraftHost(), c.folder, {"Boeing 747"}, c.configName);
  if (c.withAircraftCsl) {
    // Holds the same title as the aircraft.cfg, so the title is found in two files of one folder
    // and must still appear once in the mothballed list.
    test::WriteFile(w_.AircraftHost() / c.folder / "aircraft.csl", test::AircraftCfg({"Boeing 747"}));
  }
  test::WriteFile(w_.AircraftHost() / c.folder / "B747" / "b747.mdl", "model");
  w_.settings.m_ShowCsl = true;
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  Mothball("Boeing 747");
  if (c.refused) {
    // The whole text is compared, and the folder's name appears in it twice, so rewording the
    // message means changing it here too.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  c.folder +
                  " holds no aircraft.cfg of its own. The mothballed list shows only the archives "
                  "whose folder holds one, so once mothballed " +
                  c.folder +
                  " would be in neither list and could never be rolled out. Mothball has changed "
                  "nothing."}));
    EXPECT_EQ(Snapshot(w_.dir.path()), before);
    EXPECT_EQ(w_.available.Entries(), (std::vector<std::string>{"Boeing 747"}));
    return;
  }
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_FALSE(fs::exists(w_.AircraftHost() / c.folder));
  // Reads the lists again from disk, so the title must be found in the archive itself and not
  // merely have been added to the list by the operation.
  w_.Refresh();
  EXPECT_EQ(w_.mothballed.Entries(), (std::vector<std::string>{"Boeing 747"}));
}

// Two cases have aircraft.csl alone and are refused, whether or not the folder is called CSL. The
// other two are accepted: one has its file name in capitals, the other has both files.
INSTANTIATE_TEST_SUITE_P(
    Mothball, MothballConfigTest,
    testing::Values(ConfigCase{"CslLibrary", "CSL", "aircraft.csl", false, true},
                    ConfigCase{"OtherFolderWithOnlyAircraftCsl", "Traffic", "aircraft.csl", false, true},
                    ConfigCase{"AircraftCfgInCapitals", "Jumbo", "AIRCRAFT.CFG", false, false},
                    ConfigCase{"AircraftCfgBesideAircraftCsl", "Jumbo", "aircraft.cfg", true, false}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

// The lists are read again and the message says so.
TEST_F(MothballTest, TitleGoneSinceTheScanChangesNothing) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Piper", {"Piper Cub"});
  // The title is read and selected while it still exists. Replacing the folder's titles afterwards
  // leaves the selection out of date, and the handler is called directly with no refresh in
  // between.
  w_.Refresh();
  w_.SelectAvailable("Piper Cub");
  test::MakeAircraftFolder(w_.AircraftHost(), "Piper", {"Piper Super Cub"});
  OnButtonMothball(w_.workspace, w_.available, w_.mothballed);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"No aircraft.cfg holds the title Piper Cub any more. The lists "
                                      "have been read again. Mothball has changed nothing."}));
  EXPECT_EQ(w_.available.Entries(), (std::vector<std::string>{"Piper Super Cub"}));
  EXPECT_TRUE(test::FilesBelow(w_.ArchiveHost()).empty());
}

TEST_F(MothballTest, ExistingArchiveOfTheSameNameIsNeverOverwritten) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Cessna", {"Cessna 172"});
  // The archive's name differs from the folder's in capitals alone. On a case-sensitive file
  // system a plain lookup of Cessna.zip would miss it, so the check has to ignore case, and the
  // message must give the name as it is on disk.
  test::MakeMothballArchive(w_.ArchiveHost(), "CESSNA", {"An earlier Cessna"});
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  Mothball("Cessna 172");
  ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
  EXPECT_NE(Messages()[0].find("CESSNA.zip"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
}

TEST_F(MothballTest, FolderWithASymbolicLinkIsRefused) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Cessna", {"Cessna 172"});
  // The link's target lies outside the aircraft folder but inside the test directory, so the
  // snapshot would also reveal damage done through the link.
  test::WriteFile(w_.dir / "shared" / "texture.bmp", "shared texture");
  fs::create_directory_symlink(w_.dir / "shared", w_.AircraftHost() / "Cessna" / "texture");
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  Mothball("Cessna 172");
  ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
  EXPECT_NE(Messages()[0].find("Cessna\\texture"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
}

TEST_F(MothballTest, FileTheKitCannotReadStopsBeforeAnythingIsDeleted) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Cessna", {"Cessna 172"});
  // A named pipe that nobody writes to: an ordinary blocking open for reading would hang here
  // instead of failing.
  ASSERT_EQ(::mkfifo((w_.AircraftHost() / "Cessna" / "pipe").c_str(), 0600), 0);
  const test::TreeSnapshot before = Snapshot(w_.AircraftHost());
  Mothball("Cessna 172");
  ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
  EXPECT_NE(Messages()[0].find("Cessna\\pipe"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Snapshot(w_.AircraftHost()), before);
  // No partly written archive may stay behind, since it could pass for a finished one.
  EXPECT_TRUE(test::FilesBelow(w_.ArchiveHost()).empty());
}

TEST_F(MothballTest, ManyFilesWithLongPathsAreAllArchivedBeforeDeletion) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Big", {"Big One"});
  // The three folder names come to 302 characters with their slashes, so Big/.../texture299.bmp is
  // 321 characters long. Each single name stays below the usual limit of 255.
  const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e') + "/" + std::string(60, 'f');
  for (int i = 0; i < 300; ++i) {
    // Every file holds its own number, so contents swapped between files would show in the
    // snapshot.
    test::WriteFile(w_.AircraftHost() / "Big" / deep / ("texture" + std::to_string(i) + ".bmp"),
                    std::to_string(i));
  }
  const test::TreeSnapshot before = Snapshot(w_.AircraftHost());
  Mothball("Big One");
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  EXPECT_FALSE(fs::exists(w_.AircraftHost() / "Big"));
  RollOut("Big One");
  EXPECT_EQ(Snapshot(w_.AircraftHost()), before);
}

// A full disk while the archive is written: the child process may write only a little.
TEST_F(MothballTest, FullDiskLosesNothing) {
  w_.MakeRichAircraft("Cessna", {"Cessna 172"});
  const test::TreeSnapshot before = Snapshot(w_.dir.path());
  w_.Refresh();
  w_.SelectAvailable("Cessna 172");
  // The limit is set in a child because a lowered hard limit cannot normally be raised again and
  // would hamper the tests that follow. The child inherits the selection made above, and the
  // parent can inspect the same directory afterwards.
  const pid_t child = ::fork();
  if (child == 0) {
    // Going over the file size limit raises this signal, which by default kills the process. When
    // it is ignored, the write fails with an error instead, as it would on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{50000, 50000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Exit code 3 reports that an exception came out, and 0 that the operation returned. Leaving
    // through _exit skips destructors and exit handlers, so the child does not run the cleanup
    // that belongs to the parent.
    try {
      OnButtonMothball(w_.workspace, w_.available, w_.mothballed);
    } catch (const std::exception&) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  // Also proves that the limit was reached: had the archive fitted in 50000 bytes, the child would
  // have exited with 0.
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(Snapshot(w_.dir.path()), before);
}

TEST_F(MothballTest, DamagedArchiveIsCaughtBeforeDeletion) {
  w_.MakeRichAircraft("Cessna", {"Cessna 172"});
  const test::TreeSnapshot before = Snapshot(w_.AircraftHost());
  w_.Refresh();
  w_.SelectAvailable("Cessna 172");
  MothballHooks hooks;
  // The hook runs after the archive is written and before the folder is deleted, so the damage
  // must be found by checking the archive on disk.
  hooks.afterArchiveWritten = [](const fs::path& written) {
    std::string bytes = test::ReadFile(written);
    // XOR with a non-zero value is certain to change the byte (0x00 becomes 0x55), and the file's
    // length stays the same.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
    test::WriteFile(written, bytes);
  };
  EXPECT_THROW(OnButtonMothball(w_.workspace, w_.available, w_.mothballed, nullptr, hooks),
               platform::ZipError);
  EXPECT_EQ(Snapshot(w_.AircraftHost()), before);
  // The damaged archive is removed, so it neither appears in the mothballed list nor blocks
  // another attempt under the same name.
  EXPECT_TRUE(test::FilesBelow(w_.ArchiveHost()).empty());
  // The workspace's zip object must be closed even when an exception leaves the handler, or the
  // next operation would find it still open.
  EXPECT_FALSE(w_.zip.IsOpen());
}

// The deletion marker is what lets a start finish a deletion cut short; without it on disk, a kill
// during the deletion would leave half a folder that nothing reports.
TEST_F(MothballTest, MarkerThatCannotBeWrittenStopsTheDeletion) {
  w_.MakeRichAircraft("Cessna", {"Cessna 172"});
  const test::TreeSnapshot before = Snapshot(w_.AircraftHost());
  w_.Refresh();
  w_.SelectAvailable("Cessna 172");
  MothballHooks hooks;
  // A folder where the marker should go: the marker's write fails, as on a full disk.
  hooks.afterArchiveWritten = [this](const fs::path&) {
    fs::create_directories(DeletionMarker(Archive("Cessna")));
  };
  // Unlike the damaged archive, this failure is reported in a message and does not leave the
  // handler as an exception.
  OnButtonMothball(w_.workspace, w_.available, w_.mothballed, nullptr, hooks);
  ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
  EXPECT_NE(Messages()[0].find("Cessna.zip.avimor-deleting"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find("not deleted"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Snapshot(w_.AircraftHost()), before);
  EXPECT_EQ(w_.available.Entries(), (std::vector<std::string>{"Cessna 172"}));
  EXPECT_EQ(w_.mothballed.Count(), 0);

  // The archive is complete and kept: rolled out elsewhere, it gives the same folder back.
  fs::remove(DeletionMarker(Archive("Cessna")));
  // Unpacks through the zip class instead of Roll Out, because the original folder is still
  // installed and would be in the way.
  platform::ZipArchive zip;
  zip.OpenZip(Archive("Cessna"), platform::ZipMode::Existing);
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    ASSERT_TRUE(zip.ExtractZipEntry(i, w_.dir / "elsewhere"));
  }
  zip.CloseZip();
  EXPECT_EQ(Snapshot(w_.dir / "elsewhere"), before);
}

}  // namespace
}  // namespace avimor

namespace avimor {
namespace {

enum class Parking { kMothball, kRollOut };

// One row of the outcome table: what to set up, which handler to run on which title, and what must
// come back.
struct OutcomeRow {
  std::string name;
  Parking operation;
  std::string title;
  // Takes the workspace as an argument because the table is built before any test's fixture
  // exists.
  std::function<void(test::ListsWorkspace& w)> arrange;
  Outcome::Kind kind;
  std::string mentions;  // in the outcome's message; empty: it has none
  bool shown;            // the message is the one the window showed
  // Makes the hook put a folder where the deletion marker belongs, so the operation fails after
  // its archive is complete.
  bool blockMarker = false;
};

void PrintTo(const OutcomeRow& row, std::ostream* out) {
  *out << row.name;
}

class ParkingOutcomeTest : public MothballTest, public testing::WithParamInterface<OutcomeRow> {};

TEST_P(ParkingOutcomeTest, SaysWhetherItWasDoneRefusedOrFailed) {
  const OutcomeRow& row = GetParam();
  row.arrange(w_);
  // Must follow arrange and come before the selection, since the title can be selected only once
  // the lists have been read from the new files.
  w_.Refresh();
  MothballHooks hooks;
  if (row.blockMarker) {
    hooks.afterArchiveWritten = [this](const fs::path&) {
      // The path is fixed to Cessna, so a row that blocks the marker must mothball a folder of
      // that name.
      fs::create_directories(DeletionMarker(Archive("Cessna")));
    };
  }
  Outcome outcome = Outcome::Done();
  if (row.operation == Parking::kMothball) {
    w_.SelectAvailable(row.title);
    outcome = OnButtonMothball(w_.workspace, w_.available, w_.mothballed, nullptr, hooks);
  } else {
    w_.SelectMothballed(row.title);
    outcome = OnButtonRollOut(w_.workspace, w_.available, w_.mothballed);
  }
  EXPECT_EQ(outcome.kind(), row.kind) << outcome.message();
  EXPECT_EQ(outcome.Shown(), row.shown);
  if (row.mentions.empty()) {
    EXPECT_EQ(outcome.message(), "");
  } else {
    EXPECT_NE(outcome.message().find(row.mentions), std::string::npos) << outcome.message();
  }
  // A message is expected when the row both mentions text and says it was shown. Done rows count
  // as shown but have no text, and the unshown refusal has text that appears only in the outcome;
  // for both, the window must have stayed silent.
  if (row.shown && !row.mentions.empty()) {
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), outcome.message());
  } else {
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  }
}

void CessnaInstalled(test::ListsWorkspace& w) {
  w.MakeRichAircraft("Cessna", {"Cessna 172"});
}

void CessnaInstalledWithALink(test::ListsWorkspace& w) {
  CessnaInstalled(w);
  fs::create_directory_symlink(w.AircraftHost() / "Cessna" / "model", w.AircraftHost() / "Cessna" / "link");
}

void CessnaInstalledAndArchived(test::ListsWorkspace& w) {
  CessnaInstalled(w);
  // The archive's title differs from the installed one although the names collide, so the refusal
  // comes from the file name and not from a matching title.
  test::MakeMothballArchive(w.ArchiveHost(), "Cessna", {"Cessna 172 Archived"});
}

void BeaverMothballed(test::ListsWorkspace& w) {
  test::MakeMothballArchive(w.ArchiveHost(), "Beaver", {"Beaver"});
}

void BeaverMothballedAndInstalled(test::ListsWorkspace& w) {
  BeaverMothballed(w);
  // A different title again, so Beaver in the mothballed list clearly means the archive and the
  // clash is over the folder name.
  test::MakeAircraftFolder(w.AircraftHost(), "Beaver", {"Beaver Installed"});
}

// An entry that climbs out of the folder cannot be unpacked; the window has always said nothing.
void BeaverWithAnEntryThatClimbsOut(test::ListsWorkspace& w) {
  // The first entry is well formed, so the archive is listed under Beaver and can be selected. The
  // second steps out of its folder with .. and is the one the refusal must name.
  test::WriteCraftedZip(w.ArchiveHost() / "Beaver.zip",
                        {test::CraftedEntry("Beaver/aircraft.cfg", test::AircraftCfg({"Beaver"})),
                         test::CraftedEntry("Beaver/../escaped.txt", "out")});
}

// Mothball and Roll Out each have a done row and a refused row. The marker row is the one that
// ends as failed, and its last value, true, sets blockMarker.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ParkingOutcomeTest,
    testing::Values(OutcomeRow{"MothballDone", Parking::kMothball, "Cessna 172", CessnaInstalled,
                               Outcome::Kind::kDone, "", true},
                    OutcomeRow{"MothballOfAFolderWithALinkRefused", Parking::kMothball, "Cessna 172",
                               CessnaInstalledWithALink, Outcome::Kind::kRefused,
                               "Mothball has changed nothing.", true},
                    OutcomeRow{"MothballOverAnArchiveRefused", Parking::kMothball, "Cessna 172",
                               CessnaInstalledAndArchived, Outcome::Kind::kRefused,
                               "The archive folder already holds Cessna.zip", true},
                    // The archive is complete, but the folder could not be deleted: both are kept.
                    OutcomeRow{"MothballWhoseFolderCannotBeDeletedFailed", Parking::kMothball, "Cessna 172",
                               CessnaInstalled, Outcome::Kind::kFailed, "not deleted", true, true},
                    OutcomeRow{"RollOutDone", Parking::kRollOut, "Beaver", BeaverMothballed,
                               Outcome::Kind::kDone, "", true},
                    OutcomeRow{"RollOutOverAnInstalledFolderRefused", Parking::kRollOut, "Beaver",
                               BeaverMothballedAndInstalled, Outcome::Kind::kRefused,
                               "The aircraft folder already holds Beaver.", true},
                    OutcomeRow{"RollOutOfAnEntryThatCannotBeUnpackedRefusedUnshown", Parking::kRollOut,
                               "Beaver", BeaverWithAnEntryThatClimbsOut, Outcome::Kind::kRefused,
                               "escaped.txt", false}),
    [](const testing::TestParamInfo<OutcomeRow>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor
