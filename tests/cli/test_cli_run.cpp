// avimor-cli run: a command line started as the window's launcher starts it, and never waited for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/process_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

class CliRunTest : public testing::Test {
 protected:
  CliRunTest() {
    test::MakePrefix(place_.prefix, "");
    test::WriteFile(place_.prefix / "drive_c" / "Sims" / "FS2002" / "fs2002.exe", "MZ demo");
    fs::create_directories(place_.work);
  }
  // A test that stops between Hold and Release would leave the held program waiting. The
  // destructor's body runs before the members are destroyed, so the recorder is let go while its
  // folder still exists.
  ~CliRunTest() override { recorder_.Release(); }

  test::RunResult Cli(const std::vector<std::string>& arguments) { return test::RunCli(place_, arguments); }
  // Canonical, because the started program receives resolved paths.
  fs::path DriveC() const { return fs::canonical(place_.prefix) / "drive_c"; }

  test::TempDir dir_;
  test::CliPlace place_ = test::CliPlace::Under(dir_.path());
  test::Recorder recorder_{dir_ / "bin" / "recorder", dir_ / "record"};
};

TEST_F(CliRunTest, HostProgramGetsHostPathsAndRunsOnAfterTheCommandEnds) {
  // Held before the start, so the program can't end on its own; otherwise the check that it is not
  // done could fail by timing alone.
  recorder_.Hold();
  // The whole command line is one argument. C:\sims\fs2002 becomes the host path with the spelling
  // found on disk, Sims/FS2002; C:\New Folder\notes.txt does not exist and keeps its own spelling;
  // /x is an option and passes unchanged.
  const test::RunResult run = Cli(
      {"run", "\"" + recorder_.Program().string() + "\" C:\\sims\\fs2002 \"C:\\New Folder\\notes.txt\" /x"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");

  // The command returns without waiting for the program, so the record may not be there yet.
  const test::Record record = recorder_.WaitForRecord();
  EXPECT_FALSE(recorder_.Done()) << "the program should still be running after avimor-cli ended";
  EXPECT_EQ(record.arguments,
            (std::vector<std::string>{recorder_.Program().string(), (DriveC() / "Sims" / "FS2002").string(),
                                      (DriveC() / "New Folder" / "notes.txt").string(), "/x"}));
  EXPECT_EQ(record.values.at("cwd"), fs::canonical(place_.work).string());
  recorder_.Release();
  EXPECT_TRUE(recorder_.WaitForDone());
}

TEST_F(CliRunTest, WindowsProgramGoesThroughWineInThePrefix) {
  // The recorder takes Wine's place. It gets the program as a host path in the spelling on disk,
  // while the flight's path stays in Windows form, as a Windows program expects it; a host program
  // would get it converted.
  const test::ScopedEnv loader("WINELOADER", recorder_.Program().string());
  const test::RunResult run = Cli({"run", "C:\\SIMS\\FS2002\\FS2002.EXE /fly \"C:\\My Flights\\a.flt\""});
  EXPECT_EQ(run.status, 0) << run.err;
  const test::Record record = recorder_.WaitForRecord();
  EXPECT_EQ(record.arguments,
            (std::vector<std::string>{recorder_.Program().string(),
                                      (DriveC() / "Sims" / "FS2002" / "fs2002.exe").string(), "/fly",
                                      "C:\\My Flights\\a.flt"}));
  EXPECT_EQ(record.values.at("prefix"), place_.prefix.string());
}

struct FailureRow {
  const char* name;
  std::string line;
};

class CliRunFailureTest : public CliRunTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(CliRunFailureTest, IsUnableToStartAndStartsNothing) {
  // Set although nothing should start, so that a start through Wine by mistake would leave a
  // record.
  const test::ScopedEnv loader("WINELOADER", recorder_.Program().string());
  const test::RunResult run = Cli({"run", GetParam().line});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Avimor: Unable to start " + GetParam().line + "\n");
  EXPECT_FALSE(recorder_.Recorded());
}

// The message repeats the line as given, quotes and blanks included: the folder row expects Unable
// to start "C:\Sims\FS2002". An existing folder fails like a missing program, and so does a line
// without a word in it.
INSTANTIATE_TEST_SUITE_P(Lines, CliRunFailureTest,
                         testing::Values(FailureRow{"MissingWindowsProgram",
                                                    "C:\\Sims\\FS98\\fltsim98.exe /x"},
                                         FailureRow{"MissingHostProgram", "/nonexistent/editor file"},
                                         FailureRow{"FolderInsteadOfAProgram", "\"C:\\Sims\\FS2002\""},
                                         FailureRow{"Empty", ""}, FailureRow{"Blank", "   "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliRunTest, TakesExactlyOneCommandLine) {
  // A program with parameters has to be quoted as one argument; split into two it is wrong use,
  // status 2, and not a failed start, status 1.
  for (const auto& arguments : {std::vector<std::string>{"run"}, std::vector<std::string>{"run", "a", "b"}}) {
    const test::RunResult run = Cli(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("run COMMANDLINE"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace avimor
