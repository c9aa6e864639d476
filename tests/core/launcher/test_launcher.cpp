// The launcher's core: the "Unable to start " message, the editor's command line and which add-on
// entry a menu command runs.
#include "core/launcher/launcher.h"

#include <gtest/gtest.h>

#include "platform/paths/paths.h"
#include "tests/support/fixtures.h"
#include "tests/support/process_fixtures.h"

namespace avimor {
namespace {

using test::RecordingMessages;
using test::RecordingStarter;
using test::ShownMessage;

// `starts` is both what the fake starter answers and what RunProgram must return.
struct RunRow {
  const char* name;
  std::string line;
  bool starts;
  std::vector<ShownMessage> shown;
};

class RunProgramTest : public testing::TestWithParam<RunRow> {};

// The starter must receive the line exactly once and unchanged, quotes and arguments included.
// That holds for the empty line too: RunProgram passes it on and leaves the refusal to the
// starter. A failed start shows the same line after "Unable to start ", so an empty one leaves the
// blank at the end.
TEST_P(RunProgramTest, TellsWhatCouldNotBeStarted) {
  RecordingStarter starter;
  starter.answer = [](std::string_view) { return GetParam().starts; };
  RecordingMessages messages;
  EXPECT_EQ(RunProgram(GetParam().line, starter, messages), GetParam().starts);
  EXPECT_EQ(starter.started, std::vector<std::string>{GetParam().line});
  EXPECT_EQ(messages.shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Lines, RunProgramTest,
                         testing::Values(RunRow{"Started", "C:\\FS2002\\fs2002.exe", true, {}},
                                         RunRow{
                                             "Missing",
                                             "\"C:\\Program Files\\x.exe\" /a",
                                             false,
                                             {{"Unable to start \"C:\\Program Files\\x.exe\" /a", "Avimor"}}},
                                         RunRow{"Empty", "", false, {{"Unable to start ", "Avimor"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the real starter, on a prefix made for this test in which Notepad.exe does not exist.
TEST(SystemProgramStarterTest, AnEmptyOrMissingProgramStartsNothing) {
  // Declared first and so destroyed last, after the drive map and the starter that work with paths
  // inside it.
  const test::TempDir dir;
  const platform::DriveMap drives = platform::DriveMap::ForPrefix(test::MakePrefix(dir / "prefix", ""));
  SystemProgramStarter starter(drives);
  RecordingMessages messages;
  EXPECT_FALSE(RunProgram("", starter, messages));
  EXPECT_FALSE(RunProgram("C:\\Windows\\Notepad.exe \"C:\\x.cfg\"", starter, messages));
  EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{
                                {"Unable to start ", "Avimor"},
                                {"Unable to start C:\\Windows\\Notepad.exe \"C:\\x.cfg\"", "Avimor"}}));
  // A failed start must not leave a child process behind either.
  EXPECT_TRUE(test::HasNoChildren());
}

struct EditRow {
  const char* name;
  std::string editor;
  std::string cfgPath;
  std::string line;
};

class EditCommandLineTest : public testing::TestWithParam<EditRow> {};

// The result is the editor, one blank and the file in quotes.
TEST_P(EditCommandLineTest, EditorThenTheQuotedFile) {
  Settings settings;
  settings.m_Editor = GetParam().editor;
  EXPECT_EQ(EditCommandLine(settings, GetParam().cfgPath), GetParam().line);
}

// Neither part is dropped when it is empty: without an editor the line begins with the blank, and
// without a file it ends in a pair of empty quotes.
INSTANTIATE_TEST_SUITE_P(
    Editors, EditCommandLineTest,
    testing::Values(EditRow{"Notepad", "C:\\Windows\\Notepad.exe", "C:\\FS98\\Aircraft\\Cessna\\aircraft.cfg",
                            "C:\\Windows\\Notepad.exe \"C:\\FS98\\Aircraft\\Cessna\\aircraft.cfg\""},
                    // The editor's own path is used as it is, blanks and all.
                    EditRow{"EditorWithBlanks", "C:\\Program Files\\Ed\\ed.exe", "C:\\A B\\aircraft.cfg",
                            "C:\\Program Files\\Ed\\ed.exe \"C:\\A B\\aircraft.cfg\""},
                    EditRow{"NoEditor", "", "C:\\x.cfg", " \"C:\\x.cfg\""},
                    EditRow{"NoSelection", "gedit", "", "gedit \"\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct EntryRow {
  const char* name;
  std::vector<int> ids;  // the entries' command ids; entry i has the path "path i"
  int count;             // m_AppCount
  int command;
  std::string path;  // "" when no entry answers
};

class FindAppEntryTest : public testing::TestWithParam<EntryRow> {};

// When two entries in use share an id, the one with the higher index wins: with ids 1324, 1326,
// 1326 the command 1326 gives "path 2".
TEST_P(FindAppEntryTest, TheLaterEntryInUseAnswers) {
  Settings settings;
  for (std::size_t i = 0; i < GetParam().ids.size(); ++i) {
    settings.m_Apps[i] = {"name", "path " + std::to_string(i), GetParam().ids[i]};
  }
  // Set apart from the number of entries filled in, so that a row can leave an entry unused.
  // EntryNotInUse fills two but counts one, and 1325 at index 1 must then not be found.
  settings.m_AppCount = GetParam().count;
  const AppEntry* entry = FindAppEntry(settings, GetParam().command);
  // Filled entries have a path that is never empty, so "" here can only mean that no entry was
  // found.
  EXPECT_EQ(entry != nullptr ? entry->m_Path : "", GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FindAppEntryTest,
    testing::Values(EntryRow{"Second", {1324, 1325, 1326}, 3, 1325, "path 1"},
                    EntryRow{"SharedIdRunsTheLaterEntry", {1324, 1326, 1326}, 3, 1326, "path 2"},
                    EntryRow{"EntryNotInUse", {1324, 1325}, 1, 1325, ""},
                    EntryRow{"UnknownId", {1324}, 1, 32818, ""}, EntryRow{"NoEntries", {}, 0, 1324, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace avimor
