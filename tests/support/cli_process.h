// avimor-cli started in the background, so that a test can run it against another process or kill
// it at a chosen instant.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixtures.h"

namespace avimor::test {

class CliProcess {
 public:
  using Variables = std::vector<std::pair<std::string, std::string>>;

  // Starts avimor-cli with `arguments` at `place`, with `extra` added to its environment; its
  // standard output is dropped and its standard error kept for Wait.
  CliProcess(const CliPlace& place, const std::vector<std::string>& arguments, const Variables& extra = {});
  // Kills it when it still runs.
  ~CliProcess();
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  // True while it runs; once it has ended, Wait gives its result at once.
  bool Running();
  void Kill();
  // Waits for the end: the exit status (128 + the signal when killed) and standard error.
  RunResult Wait();

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::filesystem::path errFile_;
};

// Where a command is to stop until the test lets it go on: at its first `call` ("lstat", "unlink"
// or "rename") of a path that contains `pathPart`.
struct PausePoint {
  std::string call;
  std::string pathPart;
};

// avimor-cli stopped at one step of its run (tests/shims/pause_at.c, preloaded), so that another
// command can be run at exactly that instant.
class PausedCli {
 public:
  // Starts it and waits until it has stopped at `point` (or ended without reaching it).
  PausedCli(const CliPlace& place, const std::vector<std::string>& arguments, const PausePoint& point);
  ~PausedCli();
  PausedCli(const PausedCli&) = delete;
  PausedCli& operator=(const PausedCli&) = delete;

  // Whether it stopped there; false when it ended, or took more than a minute, first.
  bool Paused() const { return paused_; }
  // Lets it go on and waits for its end.
  RunResult Finish();

 private:
  std::filesystem::path gate_;
  CliProcess process_;
  bool paused_ = false;
};

}  // namespace avimor::test
