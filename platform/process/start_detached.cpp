// Starting a program detached: two forks, so that the program is never Avimor's child, and a
// pipe that reports whether the program itself could be executed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/file_descriptor.h"
#include "platform/process/process.h"

extern char** environ;

namespace avimor::platform {
namespace {

// Everything the program's process needs, made before the fork: after it, only calls that are
// safe in the child of a process with threads are made.
struct ChildSetup {
  std::string program;
  std::string workingFolder;
  std::vector<std::string> argumentTexts;
  std::vector<std::string> environmentTexts;
  std::vector<char*> arguments;
  std::vector<char*> environment;
  bool keepOutput[3] = {false, false, false};
  int devNull = -1;
  int report = -1;
  int openLimit = 0;
};

std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> texts;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    bool replaced = false;
    for (const auto& change : changes) {
      replaced = replaced || (text.starts_with(change.first) && text.size() > change.first.size() &&
                              text[change.first.size()] == '=');
    }
    if (!replaced) {
      texts.emplace_back(text);
    }
  }
  for (const auto& [name, value] : changes) {
    texts.push_back(name + "=" + value);
  }
  return texts;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void ReportAndExit(int report) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
  _exit(127);
}

[[noreturn]] void ExecProgram(const ChildSetup& setup) {
  if (!setup.workingFolder.empty() && chdir(setup.workingFolder.c_str()) != 0) {
    ReportAndExit(setup.report);
  }
  for (int fd = 0; fd < 3; ++fd) {
    if (!setup.keepOutput[fd] && dup2(setup.devNull, fd) < 0) {
      ReportAndExit(setup.report);
    }
  }
  // Every other descriptor closes on exec; the report pipe too, which tells the parent the
  // program was started.
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int fd = 3; fd < setup.openLimit; ++fd) {
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  struct sigaction defaultAction;
  std::memset(&defaultAction, 0, sizeof defaultAction);
  defaultAction.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    sigaction(signal, &defaultAction, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(setup.program.c_str(), setup.arguments.data(), setup.environment.data());
  ReportAndExit(setup.report);
}

}  // namespace

bool StartDetached(const LaunchPlan& plan) {
  ChildSetup setup;
  setup.program = plan.program.string();
  setup.workingFolder = plan.workingFolder.string();
  setup.argumentTexts = plan.arguments;
  setup.arguments = Pointers(setup.argumentTexts);
  setup.environmentTexts = EnvironmentWith(plan.environment);
  setup.environment = Pointers(setup.environmentTexts);
  for (int fd = 1; fd < 3; ++fd) {
    setup.keepOutput[fd] = isatty(fd) == 1;
  }
  const long openLimit = sysconf(_SC_OPEN_MAX);
  setup.openLimit = openLimit > 0 && openLimit < 65536 ? static_cast<int>(openLimit) : 65536;

  const FileDescriptor devNull(open("/dev/null", O_RDWR | O_CLOEXEC));
  int report[2];
  if (devNull.Get() < 0 || pipe2(report, O_CLOEXEC) != 0) {
    return false;
  }
  FileDescriptor reportRead(report[0]);
  FileDescriptor reportWrite(report[1]);
  setup.devNull = devNull.Get();
  setup.report = reportWrite.Get();

  const pid_t middle = fork();
  if (middle == 0) {
    // A session of its own, so that the program outlives Avimor's terminal and process group.
    setsid();
    const pid_t program = fork();
    if (program == 0) {
      ExecProgram(setup);
    }
    if (program < 0) {
      ReportAndExit(setup.report);
    }
    _exit(0);
  }
  reportWrite.Close();
  if (middle < 0) {
    return false;
  }
  // The intermediate process ends at once; reaping it is no wait for the program.
  while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  do {
    got = read(reportRead.Get(), &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == 0;
}

}  // namespace avimor::platform
