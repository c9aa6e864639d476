#include "tests/support/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

namespace fs = std::filesystem;

namespace avimor::test {

CliProcess::CliProcess(const CliPlace& place, const std::vector<std::string>& arguments) {
  static std::atomic<int> serial = 0;
  errFile_ = fs::temp_directory_path() /
             ("avimor-cli-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".err");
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
    for (const auto& [name, value] : place.Environment()) {
      ::setenv(name.c_str(), value.c_str(), 1);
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

}  // namespace avimor::test
