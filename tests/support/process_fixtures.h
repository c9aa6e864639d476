// Programs for the launcher's tests: a host script that records how it was started, and bounded
// waits for what a started program leaves behind.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/launcher/launcher.h"

namespace avimor::test {

// Records the command lines it is asked to start and starts nothing; each start succeeds unless
// `answer` says otherwise.
class RecordingStarter : public ProgramStarter {
 public:
  bool Start(std::string_view commandLine) override {
    started.emplace_back(commandLine);
    return answer ? answer(commandLine) : true;
  }
  std::vector<std::string> started;
  std::function<bool(std::string_view)> answer;
};

// Writes an executable /bin/sh script with that body.
void WriteScript(const std::filesystem::path& file, std::string_view body);

// What a recorder script wrote about itself when it started.
struct Record {
  std::map<std::string, std::string> values;  // pid, cwd, prefix, mark, stdin, stdout, fd200
  std::vector<std::string> arguments;         // $0 first
};

// A host program that records how it was started into <folder>/record: its arguments, process
// id, working folder, $WINEPREFIX, $AVIMOR_TEST_MARK, where its standard input and output lead,
// and whether descriptor 200 is open. When <folder>/hold exists it then waits for
// <folder>/release; at the end it writes <folder>/done.
class Recorder {
 public:
  Recorder(const std::filesystem::path& program, const std::filesystem::path& folder);

  const std::filesystem::path& Program() const { return program_; }
  // Makes the next start wait for Release().
  void Hold() const;
  void Release() const;
  // Waits (at most `limit`) for the record; fails the test when it does not come.
  Record WaitForRecord(std::chrono::seconds limit = std::chrono::seconds(20)) const;
  bool Recorded() const;
  bool WaitForDone(std::chrono::seconds limit = std::chrono::seconds(20)) const;
  bool Done() const;

 private:
  std::filesystem::path program_;
  std::filesystem::path folder_;
};

// Polls every 20 ms until the condition holds or the limit passes; true when it held.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// True when this process has no child left to reap, ended or not.
bool HasNoChildren();

// The parent process id of a running process, from /proc; -1 when it is gone.
int ParentOf(int pid);

}  // namespace avimor::test
