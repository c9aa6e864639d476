#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::Lines;

constexpr std::string_view kOptions = "[--sim ID] [--multiple] [--csl] [--prefix DIR] [--verbose]";

class CliHelpTest : public testing::Test {
 protected:
  test::RunResult Cli(const std::vector<std::string>& arguments) {
    return test::RunCli(test::CliPlace::Under(dir_.path()), arguments);
  }

  // The lines of the help's "commands:" section, without their indent.
  std::vector<std::string> CommandLines() {
    const auto result = Cli({"--help"});
    std::vector<std::string> lines;
    bool inCommands = false;
    for (const std::string& line : Lines(result.out)) {
      if (line == "commands:") {
        inCommands = true;
      } else if (inCommands && line.empty()) {
        break;
      } else if (inCommands) {
        EXPECT_TRUE(line.starts_with("  ")) << line;
        lines.push_back(line.substr(2));
      }
    }
    return lines;
  }

  test::TempDir dir_;
};

TEST_F(CliHelpTest, HelpGoesToStandardOutputAndSucceeds) {
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"--sim", "FS98", "--help"}, {"--help", "sims"}}) {
    const auto result = Cli(arguments);
    EXPECT_EQ(result.status, 0) << testing::PrintToString(arguments);
    EXPECT_EQ(result.err, "");
    const auto lines = Lines(result.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "usage: avimor-cli " + std::string(kOptions) + " COMMAND [ARGUMENT...]");
    EXPECT_EQ(lines[1], "       avimor-cli --help | --version");
  }
  // Help looks at nothing: no settings read, no folders made but the one it was started in.
  std::vector<std::string> made;
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    made.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(made, std::vector<std::string>{"work"});
}

TEST_F(CliHelpTest, VersionIsTheOneTheAboutBoxShows) {
  const auto result = Cli({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "avimor-cli 0.7 Beta\n");
}

// Each command of the terminal's contract, as its usage shows it.
struct CommandRow {
  std::string name;
  std::string arguments;
  friend void PrintTo(const CommandRow& row, std::ostream* out) { *out << row.name; }
};

class CliHelpCommandTest : public CliHelpTest, public testing::WithParamInterface<CommandRow> {
 protected:
  std::string Usage() const {
    const std::string& arguments = GetParam().arguments;
    return GetParam().name + (arguments.empty() ? "" : " " + arguments);
  }
};

TEST_P(CliHelpCommandTest, IsListedOnceWithADescription) {
  const auto lines = CommandLines();
  const std::string usage = Usage();
  const auto listed = std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.starts_with(usage + "  "); });
  ASSERT_EQ(listed, 1) << usage;
  const std::string& line = *std::find_if(
      lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(usage + "  "); });
  const std::string description = line.substr(line.find_first_not_of(' ', usage.size()));
  EXPECT_GE(description.size(), 10u) << line;
}

// Too many arguments, or an option it does not know, for any command (too few for one that takes
// any number): the usage line of that one command, as --help shows it.
TEST_P(CliHelpCommandTest, WrongUseShowsItsUsageLine) {
  const bool anyNumber = GetParam().arguments.ends_with("...");
  const auto result = anyNumber ? Cli({GetParam().name})
                                : Cli({GetParam().name, "--no-such-option", "a", "b", "c", "d", "e"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "usage: avimor-cli " + std::string(kOptions) + " " + Usage() + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliHelpCommandTest,
    testing::Values(CommandRow{"sims", ""}, CommandRow{"settings", ""},
                    CommandRow{"available", "[--filter TEXT] [--sizes]"},
                    CommandRow{"mothballed", "[--filter TEXT] [--sizes]"}, CommandRow{"folder", "ENTRY"},
                    CommandRow{"archive", "TITLE"}, CommandRow{"mothball", "ENTRY..."},
                    CommandRow{"rollout", "TITLE..."}, CommandRow{"decode", "FILE [OUT]"},
                    CommandRow{"pictures", "ENTRY"}, CommandRow{"mothballed-picture", "TITLE"},
                    CommandRow{"panel", "ENTRY"}, CommandRow{"panels", ""}, CommandRow{"gauges", "PANEL"},
                    CommandRow{"comments", "PANEL"}, CommandRow{"assign", "ENTRY PANEL [--no-backup]"},
                    CommandRow{"restore", "ENTRY"}, CommandRow{"check", ""},
                    CommandRow{"install", "[--mothballed] [--dry-run] FILE..."},
                    CommandRow{"liveries", "ENTRY"}, CommandRow{"add-livery", "ENTRY FILE..."},
                    CommandRow{"remove-livery", "TITLE"}),
    [](const testing::TestParamInfo<CommandRow>& info) {
      std::string name = info.param.name;
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

// Whatever --help lists can be run: none of its commands is unknown.
TEST_F(CliHelpTest, EveryListedCommandIsOneItRuns) {
  const auto lines = CommandLines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    const std::string name = line.substr(0, line.find(' '));
    // A command that takes any number of arguments is wrong use without one.
    const bool anyNumber = line.substr(0, line.find("  ")).ends_with("...");
    const auto result = anyNumber ? Cli({name}) : Cli({name, "--no-such-option", "a", "b", "c", "d", "e"});
    EXPECT_EQ(result.status, 2) << name;
    EXPECT_TRUE(result.err.starts_with("usage: avimor-cli " + std::string(kOptions) + " " + name))
        << result.err;
  }
}

TEST_F(CliHelpTest, AnUnknownCommandIsWrongUse) {
  const auto result = Cli({"fly"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("there is no command fly"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("usage: avimor-cli"), std::string::npos) << result.err;
}

// The manual page as man shows its text: roff's escapes for hyphens and backslashes undone.
std::string ManText(std::string text) {
  for (const auto& [escape, plain] : {std::pair{"\\-", "-"}, std::pair{"\\e", "\\"}, std::pair{"\\&", ""}}) {
    for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at)) {
      text.replace(at, std::string_view(escape).size(), plain);
    }
  }
  return text;
}

// The manual page lists exactly what --help lists, each command and option with the same
// description, because both are made from one table.
TEST_F(CliHelpTest, ManualPageTellsWhatHelpTells) {
  const auto result = Cli({"--manual-page"});
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const auto lines = Lines(result.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with(".TH AVIMOR\\-CLI 1 ")) << lines[0];
  EXPECT_NE(lines[0].find("0.7 Beta"), std::string::npos) << lines[0];
  // Each tagged paragraph: ".TP", the tag in bold, its description.
  std::vector<std::string> entries;
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i] == ".TP") {
      ASSERT_TRUE(lines[i + 1].starts_with("\\fB") && lines[i + 1].ends_with("\\fR")) << lines[i + 1];
      entries.push_back(ManText(lines[i + 1].substr(3, lines[i + 1].size() - 6)) + "  " +
                        ManText(lines[i + 2]));
    }
  }
  // --help's commands and options, their columns' padding closed up to two blanks.
  std::vector<std::string> listed;
  bool inList = false;
  for (const std::string& line : Lines(Cli({"--help"}).out)) {
    if (line == "commands:" || line == "options:") {
      inList = true;
    } else if (line.empty()) {
      inList = false;
    } else if (inList) {
      const std::size_t gap = line.find("  ", 2);
      ASSERT_NE(gap, std::string::npos) << line;
      listed.push_back(line.substr(2, gap - 2) + "  " + line.substr(line.find_first_not_of(' ', gap)));
    }
  }
  EXPECT_EQ(entries, listed);
  EXPECT_GE(entries.size(), 20u);
  // Nothing roff would take for a request of its own or print wrongly.
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.starts_with("'")) << line;
    if (line.starts_with(".")) {
      EXPECT_TRUE(line.starts_with(".TH ") || line.starts_with(".SH ") || line == ".TP" ||
                  line.starts_with(".B ") || line == ".br")
          << line;
    }
  }
}

}  // namespace
}  // namespace avimor
