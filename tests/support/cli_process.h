// avimor-cli started in the background, so that a test can run it against another process or kill
// it at a chosen instant.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"

namespace avimor::test {

class CliProcess {
 public:
  // Starts avimor-cli with `arguments` at `place`; its standard output is dropped and its standard
  // error kept for Wait.
  CliProcess(const CliPlace& place, const std::vector<std::string>& arguments);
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

}  // namespace avimor::test
