// The launcher's platform side: Windows command-line splitting, finding the program and choosing
// between wine and a host start, and detached starts of real programs.
#include "platform/process/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "platform/process/command_line.h"
#include "tests/platform/process/command_line_cases.h"
#include "tests/support/fixtures.h"
#include "tests/support/process_fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;
using test::ArgumentCase;
using test::Recorder;
using test::TempDir;
using test::WriteFile;
using test::WriteScript;

constexpr char kQuotedProgram[] = "\"C:\\Program Files\\Demo Tools\\probe.exe\"";

class SplitArgumentsTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(SplitArgumentsTest, PartsAfterAQuotedProgramPath) {
  std::vector<std::string> expected = {"C:\\Program Files\\Demo Tools\\probe.exe"};
  expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
  EXPECT_EQ(SplitCommandLine(std::string(kQuotedProgram) + " " + GetParam().arguments), expected);
}

INSTANTIATE_TEST_SUITE_P(WindowsRules, SplitArgumentsTest, testing::ValuesIn(test::ArgumentCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProgramPartRow {
  const char* name;
  std::string line;
  std::vector<std::string> parts;
};

class SplitProgramPartTest : public testing::TestWithParam<ProgramPartRow> {};

TEST_P(SplitProgramPartTest, NamesTheProgram) {
  EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    WindowsRules, SplitProgramPartTest,
    testing::Values(ProgramPartRow{"QuotedPathWithBlanks",
                                   "\"C:\\Program Files\\FS98\\fltsim98.exe\" -x",
                                   {"C:\\Program Files\\FS98\\fltsim98.exe", "-x"}},
                    ProgramPartRow{"UnquotedEndsAtTheFirstBlank",
                                   "C:\\Program Files\\x.exe",
                                   {"C:\\Program", "Files\\x.exe"}},
                    ProgramPartRow{"QuotesOnlyGroup", "\"C:\\a b\"\\c\\x.exe y", {"C:\\a b\\c\\x.exe", "y"}},
                    ProgramPartRow{"BackslashIsOrdinaryInTheName", "\"C:\\dir\\\"x.exe", {"C:\\dir\\x.exe"}},
                    ProgramPartRow{"LeadingBlanksAreSkipped", "  \tnotepad.exe a", {"notepad.exe", "a"}},
                    ProgramPartRow{"TrailingBlanksAddNothing", "notepad.exe   ", {"notepad.exe"}},
                    ProgramPartRow{"EmptyQuotedName", "\"\" x", {"", "x"}},
                    ProgramPartRow{"EmptyLine", "", {}}, ProgramPartRow{"BlankLine", " \t ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A prefix with C: and Z:, programs on it and on the host, and a search path.
class ProgramLookupFixture {
 protected:
  ProgramLookupFixture() {
    test::MakePrefix(prefix, "");
    WriteFile(driveC / "Sims" / "FS2002" / "FS2002.exe", "MZ\x90\x00 a Windows program");
    WriteFile(driveC / "Tools" / "editor", std::string("MZ\x90\x00", 4));
    WriteFile(driveC / "windows" / "system32" / "notepad.exe", "MZ notepad");
    WriteFile(driveC / "Program Files (x86)" / "Microsoft Games" / "FS 2002" / "fs2002.exe", "MZ");
    WriteFile(driveC / "Program.exe", "MZ planted");
    WriteFile(driveC / "Tools" / "planner.exe", "MZ");
    WriteFile(driveC / "My.Tools" / "logbook.exe", "MZ");
    fs::create_directories(driveC / "Sims" / "FS2002" / "Aircraft" / "c172");
    fs::create_directories(driveC / "Folder.exe");
    WriteScript(root / "bin" / "wine", "exit 0\n");
    WriteScript(root / "bin" / "tool", "exit 0\n");
    WriteScript(root / "loader" / "wine-devel", "exit 0\n");
    fs::create_directories(root / "empty");
  }

  // "{root}" and "{c}" stand for the temporary folder and drive C's folder.
  std::string Expand(std::string text) const {
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{root}", base.string()},
          std::pair<std::string, std::string>{"{c}", (base / "prefix/drive_c").string()}}) {
      for (std::size_t at; (at = text.find(key)) != std::string::npos;) {
        text.replace(at, key.size(), value);
      }
    }
    return text;
  }

  TempDir root;
  fs::path base = fs::canonical(root.path());
  fs::path prefix = root / "prefix";
  fs::path driveC = prefix / "drive_c";
};

struct PlanRow {
  const char* name;
  std::string line;
  std::string loader;      // $WINELOADER
  std::string searchPath;  // $PATH, "{root}/bin" when empty
  std::string program;     // "" when nothing is started
  std::vector<std::string> arguments;
  bool throughWine;
};

class PlanLaunchTest : public ProgramLookupFixture, public testing::TestWithParam<PlanRow> {};

TEST_P(PlanLaunchTest, ChoosesTheProgramAndItsArguments) {
  const PlanRow& row = GetParam();
  const DriveMap drives = DriveMap::ForPrefix(prefix);
  const LaunchEnvironment environment{Expand(row.searchPath.empty() ? "{root}/bin" : row.searchPath),
                                      Expand(row.loader)};
  const std::optional<LaunchPlan> plan = PlanLaunch(Expand(row.line), drives, environment);
  if (row.program.empty()) {
    EXPECT_FALSE(plan.has_value()) << plan->program;
    return;
  }
  ASSERT_TRUE(plan.has_value());
  LaunchPlan expected{Expand(row.program), {}, {}, {}};
  for (const std::string& argument : row.arguments) {
    expected.arguments.push_back(Expand(argument));
  }
  if (row.throughWine) {
    expected.environment = {{"WINEPREFIX", prefix.string()}};
    // A Windows program starts in its own folder, a host program in Avimor's.
    expected.workingFolder = fs::path(expected.arguments.at(1)).parent_path();
  }
  EXPECT_EQ(plan->program, expected.program);
  EXPECT_EQ(plan->arguments, expected.arguments);
  EXPECT_EQ(plan->environment, expected.environment);
  EXPECT_EQ(plan->workingFolder, expected.workingFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, PlanLaunchTest,
    testing::Values(
        PlanRow{"WindowsProgramInAnyCapitals",
                "C:\\SIMS\\fs2002\\fs2002.EXE /x \"C:\\a b\" D:\\y",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/Sims/FS2002/FS2002.exe", "/x", "C:\\a b", "D:\\y"},
                true},
        PlanRow{"QuotedWindowsProgram",
                "\"C:\\Sims\\FS2002\\FS2002.exe\"",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/Sims/FS2002/FS2002.exe"},
                true},
        PlanRow{"WineLoaderIsUsed",
                "C:\\Sims\\FS2002\\FS2002.exe",
                "{root}/loader/wine-devel",
                "",
                "{root}/loader/wine-devel",
                {"{root}/loader/wine-devel", "{c}/Sims/FS2002/FS2002.exe"},
                true},
        PlanRow{"FileStartingWithMzIsWindows",
                "C:\\tools\\EDITOR \"C:\\x.cfg\"",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/Tools/editor", "C:\\x.cfg"},
                true},
        PlanRow{"BareWindowsNameInSystem32",
                "NOTEPAD.EXE a",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/windows/system32/notepad.exe", "a"},
                true},
        PlanRow{"UnquotedPathWithBlanks",
                "C:\\Program Files (x86)\\Microsoft Games\\FS 2002\\fs2002.exe",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/Program Files (x86)/Microsoft Games/FS 2002/fs2002.exe"},
                true},
        PlanRow{"UnquotedPathWithBlanksAndArguments",
                "C:\\Program Files (x86)\\Microsoft Games\\FS 2002\\fs2002.exe  \"a b\" c",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/Program Files (x86)/Microsoft Games/FS 2002/fs2002.exe", "a b", "c"},
                true},
        PlanRow{"PlantedShorterNameIsNotTaken",
                "C:\\Program Files (x86)\\Microsoft Games\\FS 2002\\fs2002.exe -x",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/Program Files (x86)/Microsoft Games/FS 2002/fs2002.exe", "-x"},
                true},
        PlanRow{"ShorterNameWhenTheLongerIsNoFile",
                "C:\\Program Files (x86)\\nothing.exe -x",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/Program.exe", "Files", "(x86)\\nothing.exe", "-x"},
                true},
        PlanRow{"ExeAppendedToANameWithoutExtension",
                "C:\\Tools\\planner /a",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/Tools/planner.exe", "/a"},
                true},
        PlanRow{"ExeAppendedBehindAFolderWithADot",
                "C:\\My.Tools\\logbook",
                "",
                "",
                "{root}/bin/wine",
                {"{root}/bin/wine", "{c}/My.Tools/logbook.exe"},
                true},
        PlanRow{"WineMissing", "C:\\Sims\\FS2002\\FS2002.exe", "", "{root}/empty", "", {}, false},
        PlanRow{"WineLoaderMissing", "C:\\Sims\\FS2002\\FS2002.exe", "{root}/loader/none", "", "", {}, false},
        PlanRow{"HostProgramGetsHostPaths",
                "{root}/bin/tool C:\\sims\\fs2002\\AIRCRAFT\\c172\\ \"C:\\New Folder\\x\" c:/sims "
                "D:\\unknown rel\\path C: -o",
                "",
                "",
                "{root}/bin/tool",
                {"{root}/bin/tool", "{c}/Sims/FS2002/Aircraft/c172", "{c}/New Folder/x", "{c}/Sims",
                 "D:\\unknown", "rel\\path", "C:", "-o"},
                false},
        PlanRow{"HostProgramInWindowsForm",
                "Z:{root}/BIN/Tool x",
                "",
                "",
                "{root}/bin/tool",
                {"{root}/bin/tool", "x"},
                false},
        PlanRow{"BareHostNameOnTheSearchPath",
                "tool a",
                "",
                "",
                "{root}/bin/tool",
                {"{root}/bin/tool", "a"},
                false},
        PlanRow{"MissingWindowsProgram", "C:\\Sims\\FS98\\fltsim98.exe", "", "", "", {}, false},
        PlanRow{"MissingHostProgram", "{root}/bin/nothing", "", "", "", {}, false},
        PlanRow{"BareNameNowhere", "nothing.exe", "", "", "", {}, false},
        PlanRow{"UnknownDrive", "Q:\\fs.exe", "", "", "", {}, false},
        PlanRow{"FolderInsteadOfAProgram", "C:\\Folder.exe", "", "", "", {}, false},
        PlanRow{"EmptyLine", "", "", "", "", {}, false}, PlanRow{"BlankLine", "   ", "", "", "", {}, false},
        PlanRow{"EmptyProgramName", "\"\" x", "", "", "", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct KindRow {
  const char* name;
  const char* file;
  std::string bytes;
  bool windows;
};

class WindowsProgramTest : public testing::TestWithParam<KindRow> {};

TEST_P(WindowsProgramTest, ByNameOrContent) {
  const TempDir dir;
  WriteFile(dir / GetParam().file, GetParam().bytes);
  EXPECT_EQ(IsWindowsProgram(dir / GetParam().file), GetParam().windows);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowsProgramTest,
    testing::Values(KindRow{"ExeInCapitals", "A.EXE", "text", true}, KindRow{"Com", "b.com", "", true},
                    KindRow{"Bat", "c.Bat", "@echo", true}, KindRow{"MzContent", "d", "MZ\x90", true},
                    KindRow{"Script", "e", "#!/bin/sh\n", false},
                    KindRow{"ExeNotLast", "f.exe.txt", "text", false}, KindRow{"Empty", "g", "", false},
                    KindRow{"OneByte", "h", "M", false}, KindRow{"LowerMz", "i", "mz", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Real starts of host programs that record how they were started.
class StartProgramTest : public ProgramLookupFixture, public testing::Test {
 protected:
  StartProgramTest() : cwd_(work_) {}
  ~StartProgramTest() override { recorder.Release(); }

  fs::path work_ = (fs::create_directories(root / "work"), base / "work");
  test::ScopedCwd cwd_;
  DriveMap drives = DriveMap::ForPrefix(prefix);
  Recorder recorder{root / "bin" / "recorder", root / "record"};
};

TEST_F(StartProgramTest, ReturnsWhileTheProgramRunsAndLeavesNoChild) {
  const test::ScopedEnv mark("AVIMOR_TEST_MARK", "passed on");
  // A descriptor that would be inherited by a plain fork and exec.
  const int open = ::open("/dev/zero", O_RDONLY);
  ASSERT_GE(open, 0);
  ASSERT_EQ(dup2(open, 200), 200);
  recorder.Hold();

  ASSERT_TRUE(StartProgram("\"" + recorder.Program().string() + "\" C:\\Sims\\FS2002 \"two words\"", drives));
  ::close(200);
  ::close(open);

  const test::Record record = recorder.WaitForRecord();
  const int pid = std::stoi(record.values.at("pid"));
  EXPECT_FALSE(recorder.Done()) << "the program should still be waiting";
  EXPECT_EQ(kill(pid, 0), 0) << "the program should still be running";
  EXPECT_NE(test::ParentOf(pid), getpid());
  EXPECT_NE(getsid(pid), getsid(0));
  EXPECT_TRUE(test::HasNoChildren());
  EXPECT_EQ(record.arguments,
            (std::vector<std::string>{recorder.Program().string(),
                                      (base / "prefix/drive_c/Sims/FS2002").string(), "two words"}));
  EXPECT_EQ(record.values.at("cwd"), work_.string());
  EXPECT_EQ(record.values.at("mark"), "passed on");
  EXPECT_EQ(record.values.at("stdin"), "/dev/null");
  EXPECT_EQ(record.values.at("stdout"),
            isatty(1) ? fs::read_symlink("/proc/self/fd/1").string() : "/dev/null");
  EXPECT_EQ(record.values.at("fd200"), "closed");

  recorder.Release();
  EXPECT_TRUE(recorder.WaitForDone());
  EXPECT_TRUE(test::HasNoChildren());
}

TEST_F(StartProgramTest, WindowsProgramRunsThroughWineInThePrefix) {
  const test::ScopedEnv loader("WINELOADER", recorder.Program().string());
  ASSERT_TRUE(StartProgram("c:\\sims\\FS2002\\fs2002.exe /fly \"C:\\Sims\\FS2002\\Aircraft\\\"", drives));
  const test::Record record = recorder.WaitForRecord();
  EXPECT_EQ(record.arguments,
            (std::vector<std::string>{recorder.Program().string(),
                                      (base / "prefix/drive_c/Sims/FS2002/FS2002.exe").string(), "/fly",
                                      "C:\\Sims\\FS2002\\Aircraft\""}));
  EXPECT_EQ(record.values.at("prefix"), prefix.string());
  EXPECT_EQ(record.values.at("cwd"), (base / "prefix/drive_c/Sims/FS2002").string());
  EXPECT_TRUE(recorder.WaitForDone());
  EXPECT_TRUE(test::HasNoChildren());
}

TEST_F(StartProgramTest, MissingProgramStartsNothing) {
  const test::ScopedEnv loader("WINELOADER", recorder.Program().string());
  EXPECT_FALSE(StartProgram("C:\\Sims\\FS98\\fltsim98.exe", drives));
  EXPECT_FALSE(StartProgram("", drives));
  EXPECT_FALSE(recorder.Recorded());
  EXPECT_TRUE(test::HasNoChildren());
}

TEST_F(StartProgramTest, ProgramThatCannotBeExecutedFails) {
  WriteScript(root / "bin" / "broken", "");
  WriteFile(root / "bin" / "broken", "#!/nonexistent/interpreter\n");
  EXPECT_FALSE(StartProgram((root / "bin" / "broken").string(), drives));
  EXPECT_TRUE(test::HasNoChildren());
}

TEST_F(StartProgramTest, PlanArgumentsAndEnvironmentReachTheProgram) {
  const LaunchPlan plan{
      recorder.Program(), {"shown name", "", "a\"b", "c d"}, {{"AVIMOR_TEST_MARK", "set"}}, {}};
  ASSERT_TRUE(StartDetached(plan));
  const test::Record record = recorder.WaitForRecord();
  EXPECT_EQ(record.arguments, (std::vector<std::string>{recorder.Program().string(), "", "a\"b", "c d"}));
  EXPECT_EQ(record.values.at("mark"), "set");
  EXPECT_TRUE(recorder.WaitForDone());
}

}  // namespace
}  // namespace avimor::platform
