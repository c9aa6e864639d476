// One run of avimor-cli: the options, the machine it works on, and the settings after start-up.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/outcome.h"
#include "core/settings/settings.h"
#include "core/workspace.h"
#include "platform/paths/paths.h"
#include "platform/registry/registry.h"
#include "platform/zip/zip.h"

namespace avimor::cli {

// Messages go to standard error as "caption: text". A note is printed the same way; any other
// message makes a command that reports no outcome of its own fail.
class StderrMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void ShowNote(std::string_view text) override;
  bool AnyFailureShown() const { return shown_; }

 private:
  bool shown_ = false;
};

struct Options {
  bool help = false;     // --help: print the help and do nothing else
  bool version = false;  // --version: print the version and do nothing else
  bool manual = false;   // --manual-page (not in --help): print the manual page in roff and end
  std::optional<SimId> sim;
  // --prefix DIR: the Wine prefix to work on instead of the environment's.
  std::optional<std::filesystem::path> prefix;
  bool multiple = false;
  bool csl = false;
  // --verbose: a failure that ends the command also prints the codes behind it (libzip's,
  // libarchive's, the system's), for a bug report.
  bool verbose = false;
  std::string command;
  std::vector<std::string> arguments;
};

// Parses the command line; nothing when it is not a valid use. --help, --version or
// --manual-page among the options needs no command.
std::optional<Options> ParseOptions(int argc, char** argv);

class Session {
 public:
  explicit Session(Options options);

  // The message for a --prefix that names no folder; empty when the prefix can be worked on.
  std::string PrefixProblem() const;

  // The window's start-up sequence, without the lists: load, aircraft folders, current simulator.
  void Start();

  const Options& options() const { return options_; }
  Settings& settings() { return settings_; }
  const platform::DriveMap& drives() const { return drives_; }
  StderrMessages& messages() { return messages_; }
  platform::UserRegistry& user() { return user_; }
  // What the main view owns and hands to the core operations.
  Workspace& workspace() { return workspace_; }

  // The exit status of an operation's outcome: 0 when done, 1 when refused or failed. A command
  // that gives one ends with the status it makes, whatever else was shown on the way.
  int StatusOf(const Outcome& outcome);
  bool OutcomeGiven() const { return outcomeGiven_; }

 private:
  Options options_;
  platform::DriveMap drives_;
  platform::MachineRegistry machine_;
  platform::UserRegistry user_;
  StderrMessages messages_;
  Settings settings_;
  LookupFields lookup_;
  platform::ZipArchive zip_;
  Workspace workspace_;
  bool outcomeGiven_ = false;
};

// Writes bytes as they are, followed by a line end.
void PrintLine(std::string_view line);

}  // namespace avimor::cli
