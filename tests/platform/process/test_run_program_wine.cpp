// RunProgram against the real wine: a Windows console program, started in a fresh prefix, reports
// the command line and the parts it received. Each line of the splitting table must reach it as
// the parts the table gives, and Windows' own reading of each line, exactly as written, must give
// the same parts.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/launcher/launcher.h"
#include "platform/process/command_line.h"
#include "platform/process/process.h"
#include "tests/platform/process/command_line_cases.h"
#include "tests/support/fixtures.h"
#include "tests/support/process_fixtures.h"
#include "tests/support/wine_fixtures.h"

namespace avimor {
namespace {

namespace fs = std::filesystem;
using test::ArgumentCase;

constexpr std::chrono::seconds kRunLimit(60);
constexpr char kProbe[] = AVIMOR_COMMAND_LINE_PROBE;

// What the probe wrote: its command line, then its argv.
struct Received {
  std::string commandLine;
  std::vector<std::string> argv;
};

Received ReadReceived(const fs::path& file) {
  const std::string bytes = test::ReadFile(file);
  std::vector<std::string> texts;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find('\0', start);
    texts.push_back(bytes.substr(start, end - start));
    start = end == std::string::npos ? bytes.size() : end + 1;
  }
  Received received;
  if (!texts.empty()) {
    received.commandLine = texts.front();
    received.argv.assign(texts.begin() + 1, texts.end());
  }
  return received;
}

class RealWineTest : public testing::TestWithParam<ArgumentCase> {
 protected:
  // One fresh prefix for the whole suite, made by wineboot with no Mono or Gecko prompts.
  static void SetUpTestSuite() {
    root_ = std::make_unique<test::TempDir>();
    environment_ = test::QuietWineEnvironment(Prefix());
    for (const auto& [name, value] : environment_) {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }

  static void TearDownTestSuite() {
    if (fs::exists(Prefix())) {
      test::RunProgram({"timeout", "60", "wineserver", "-k"}, environment_);
    }
    for (const auto& [name, value] : environment_) {
      unsetenv(name.c_str());
    }
    root_.reset();
    prepared_ = false;
  }

  static fs::path Prefix() { return root_->path() / "prefix"; }

  // Makes the prefix and puts the probe in a folder with a blank in its name, once.
  static void PreparePrefix() {
    if (prepared_) {
      return;
    }
    ASSERT_STRNE(kProbe, "")
        << "the MinGW-w64 cross compiler (x86_64-w64-mingw32-gcc) was missing when this build "
           "was configured: run tools/install-deps and configure again";
    const test::RunResult boot = test::BootWinePrefix(environment_);
    ASSERT_EQ(boot.status, 0) << test::WineBootFailure(boot);
    fs::create_directories(root_->path() / "Probe Folder");
    fs::copy_file(kProbe, root_->path() / "Probe Folder" / "probe.exe");
    fs::create_directories(root_->path() / "out");
    prepared_ = true;
  }

  static std::string WindowsForm(const fs::path& file) {
    return platform::DriveMap::ForPrefix(Prefix()).ToWindows(file);
  }
  static std::string ProbeLine(const ArgumentCase& row) {
    return "\"" + WindowsForm(root_->path() / "Probe Folder" / "probe.exe") + "\" " + row.arguments;
  }
  static bool Run(const std::string& commandLine, test::RecordingMessages& messages) {
    const platform::DriveMap drives = platform::DriveMap::ForPrefix(Prefix());
    SystemProgramStarter starter(drives);
    return RunProgram(commandLine, starter, messages);
  }
  static Received WaitForReceived(const fs::path& file) {
    EXPECT_TRUE(test::WaitFor([&] { return fs::exists(file); }, kRunLimit))
        << "the Windows program wrote nothing to " << file << " within " << kRunLimit.count() << " s";
    return ReadReceived(file);
  }

  // Windows' own reading of every line: the probe starts each one itself through CreateProcessW.
  static const fs::path& SpawnAll() {
    static const fs::path list = [] {
      const fs::path file = root_->path() / "out" / "lines";
      std::string lines;
      for (const ArgumentCase& row : test::ArgumentCases()) {
        lines += ProbeLine(row) + "\n";
      }
      test::WriteFile(file, lines);
      const test::ScopedEnv spawn("AVIMOR_PROBE_SPAWN", WindowsForm(file));
      test::RecordingMessages messages;
      EXPECT_TRUE(Run(ProbeLine({"", "", {}}), messages));
      return file;
    }();
    return list;
  }

  static std::string RowNumber() {
    const auto& rows = test::ArgumentCases();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (std::string_view(rows[i].name) == GetParam().name) {
        return std::to_string(i);
      }
    }
    return "?";
  }

  static inline std::unique_ptr<test::TempDir> root_;
  static inline test::WineEnvironment environment_;
  static inline bool prepared_ = false;
};

TEST_P(RealWineTest, RunProgramHandsTheWindowsProgramTheTablesParts) {
  ASSERT_NO_FATAL_FAILURE(PreparePrefix());
  const fs::path out = root_->path() / "out" / GetParam().name;
  const test::ScopedEnv record("AVIMOR_PROBE_OUT", WindowsForm(out));
  test::RecordingMessages messages;
  ASSERT_TRUE(Run(ProbeLine(GetParam()), messages));
  EXPECT_TRUE(messages.shown.empty());

  const Received received = WaitForReceived(out);
  ASSERT_FALSE(received.argv.empty());
  EXPECT_EQ(received.argv.front(), WindowsForm(root_->path() / "Probe Folder" / "probe.exe"));
  EXPECT_EQ(std::vector<std::string>(received.argv.begin() + 1, received.argv.end()), GetParam().expected)
      << "command line received: " << received.commandLine;
  // The program read wine's line as SplitCommandLine reads it.
  EXPECT_EQ(platform::SplitCommandLine(received.commandLine), received.argv);
}

TEST_P(RealWineTest, WindowsReadsTheLineAsWrittenIntoTheTablesParts) {
  ASSERT_NO_FATAL_FAILURE(PreparePrefix());
  const fs::path list = SpawnAll();
  const Received received = WaitForReceived(list.string() + "." + RowNumber());
  EXPECT_EQ(received.commandLine, ProbeLine(GetParam()));
  ASSERT_FALSE(received.argv.empty());
  EXPECT_EQ(received.argv.front(), WindowsForm(root_->path() / "Probe Folder" / "probe.exe"));
  EXPECT_EQ(std::vector<std::string>(received.argv.begin() + 1, received.argv.end()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(WindowsRules, RealWineTest, testing::ValuesIn(test::ArgumentCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class RealWineMissingProgramTest : public RealWineTest {};

TEST_F(RealWineMissingProgramTest, MissingWindowsProgramGivesTheMessageAndStartsNoWine) {
  fs::create_directories(root_->path() / "Probe Folder");
  const std::string line = "\"" + WindowsForm(root_->path() / "Probe Folder") + "\\missing.exe\" a";
  test::RecordingMessages messages;
  EXPECT_FALSE(Run(line, messages));
  EXPECT_EQ(messages.shown, (std::vector<test::ShownMessage>{{"Unable to start " + line, "Avimor"}}));
  // wine would have made the prefix on its way to looking for the program.
  EXPECT_FALSE(fs::exists(Prefix()));
}

}  // namespace
}  // namespace avimor
