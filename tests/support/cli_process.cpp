#include "tests/support/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace fs = std::filesystem;

namespace avimor::test {

namespace {

// A file name of this test process's own, different at each call.
fs::path OwnTemporary(std::string_view extension) {
  static std::atomic<int> serial = 0;
  return fs::temp_directory_path() / ("avimor-cli-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(serial++) + std::string(extension));
}

CliProcess::Variables PauseVariables(const fs::path& gate, const PausePoint& point) {
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  return {{"LD_PRELOAD", AVIMOR_PAUSE_AT},
          {"AVIMOR_PAUSE_CALL", point.call},
          {"AVIMOR_PAUSE_PATH", point.pathPart},
          {"AVIMOR_PAUSE_GATE", gate.string()},
          // The preloaded library comes before the sanitizer's runtime.
          {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0"}};
}

}  // namespace

CliProcess::CliProcess(const CliPlace& place, const std::vector<std::string>& arguments,
                       const Variables& extra) {
  errFile_ = OwnTemporary(".err");
  std::vector<std::string> argv = {AVIMOR_CLI};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& arg : argv) {
    args.push_back(arg.data());
  }
  args.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, 2);
    for (const Variables& variables : {place.Environment(), extra}) {
      for (const auto& [name, value] : variables) {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
    }
    if (::chdir(place.work.c_str()) != 0) {
      ::_exit(126);
    }
    ::execv(args[0], args.data());
    ::_exit(127);
  }
}

CliProcess::~CliProcess() {
  Kill();
  std::error_code error;
  fs::remove(errFile_, error);
}

bool CliProcess::Running() {
  if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) {
    ended_ = true;
  }
  return !ended_;
}

void CliProcess::Kill() {
  if (Running()) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

RunResult CliProcess::Wait() {
  if (!ended_) {
    ::waitpid(pid_, &status_, 0);
    ended_ = true;
  }
  RunResult result;
  result.status = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  std::error_code error;
  if (fs::exists(errFile_, error)) {
    result.err = ReadFile(errFile_);
  }
  return result;
}

PausedCli::PausedCli(const CliPlace& place, const std::vector<std::string>& arguments,
                     const PausePoint& point)
    : gate_(OwnTemporary(".gate")), process_(place, arguments, PauseVariables(gate_, point)) {
  constexpr auto kLongest = std::chrono::minutes(1);
  const auto start = std::chrono::steady_clock::now();
  std::error_code error;
  while (!fs::exists(gate_, error) && process_.Running() &&
         std::chrono::steady_clock::now() - start < kLongest) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  paused_ = fs::exists(gate_, error);
}

PausedCli::~PausedCli() {
  std::error_code error;
  fs::remove(gate_, error);
}

RunResult PausedCli::Finish() {
  std::error_code error;
  fs::remove(gate_, error);
  return process_.Wait();
}

}  // namespace avimor::test
