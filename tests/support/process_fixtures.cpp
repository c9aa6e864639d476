/*
 * Provides a shell script that reports how it was started, and the polling that lets a test wait
 * for it. Test and script talk through files in one folder: the script leaves "record" and "done",
 * the test leaves "hold" and "release". None of them is removed here, so each start to be observed
 * needs a folder of its own.
 */
#include "tests/support/process_fixtures.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <thread>

#include "tests/support/fixtures.h"

namespace avimor::test {
namespace fs = std::filesystem;

void WriteScript(const fs::path& file, std::string_view body) {
  WriteFile(file, "#!/bin/sh\n" + std::string(body));
  fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

Recorder::Recorder(const fs::path& program, const fs::path& folder) : program_(program), folder_(folder) {
  fs::create_directories(folder_);
  const std::string f = "'" + folder_.string() + "'";
  // $$ stays the shell's own id inside $(...), so both readlink calls see the descriptors the
  // script was started with; they run before the braces, where output already goes to record.part.
  // The mv makes the record appear complete or not at all. It comes before the hold, so a test can
  // read the record while the program still runs.
  WriteScript(program_, "out=" + f +
                            "\n"
                            "in=$(readlink /proc/$$/fd/0)\n"
                            "stdout=$(readlink /proc/$$/fd/1)\n"
                            "{\n"
                            "  echo \"pid=$$\"\n"
                            "  echo \"cwd=$(pwd -P)\"\n"
                            "  echo \"prefix=$WINEPREFIX\"\n"
                            "  echo \"mark=$AVIMOR_TEST_MARK\"\n"
                            "  echo \"stdin=$in\"\n"
                            "  echo \"stdout=$stdout\"\n"
                            "  if [ -e /proc/$$/fd/200 ]; then echo fd200=open; else echo fd200=closed; fi\n"
                            "  printf '%s\\n' \"arg=$0\"\n"
                            "  for a in \"$@\"; do printf '%s\\n' \"arg=$a\"; done\n"
                            "} > \"$out/record.part\"\n"
                            "mv \"$out/record.part\" \"$out/record\"\n"
                            "if [ -e \"$out/hold\" ]; then\n"
                            "  while [ ! -e \"$out/release\" ]; do sleep 0.02; done\n"
                            "fi\n"
                            "touch \"$out/done\"\n");
}

// Call this before the start: the script looks for "hold" just once, after its record.
void Recorder::Hold() const {
  WriteFile(folder_ / "hold", "");
}

void Recorder::Release() const {
  WriteFile(folder_ / "release", "");
}

bool Recorder::Recorded() const {
  return fs::exists(folder_ / "record");
}

bool Recorder::Done() const {
  return fs::exists(folder_ / "done");
}

Record Recorder::WaitForRecord(std::chrono::seconds limit) const {
  Record record;
  if (!WaitFor([this] { return Recorded(); }, limit)) {
    ADD_FAILURE() << program_ << " wrote no record within " << limit.count() << " s";
    return record;
  }
  std::istringstream lines(ReadFile(folder_ / "record"));
  for (std::string line; std::getline(lines, line);) {
    // Only the first '=' splits, so "arg=--size=10" gives the argument "--size=10".
    const std::size_t equals = line.find('=');
    const std::string key = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
    if (key == "arg") {
      record.arguments.push_back(value);
    } else {
      record.values[key] = value;
    }
  }
  return record;
}

bool Recorder::WaitForDone(std::chrono::seconds limit) const {
  return WaitFor([this] { return Done(); }, limit);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so it gets one try even with a limit of zero and a
  // last one after the final sleep.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool HasNoChildren() {
  // waitpid gives 0 while children still run, and the id of one that has ended, which this call
  // then reaps.
  return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

// The last ')' is searched for because the name may hold one too: "42 (a) b) S 7" leaves " S 7",
// so the parent is 7.
int ParentOf(int pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) {
    return -1;
  }
  // pid (name) state ppid ...: the name may hold blanks, so read after its closing parenthesis.
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string state;
  int parent = -1;
  fields >> state >> parent;
  return parent;
}

}  // namespace avimor::test
