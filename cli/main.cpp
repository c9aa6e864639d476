// avimor-cli: Avimor's operations from a terminal, on the same settings and simulators as the window.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "cli/commands.h"
#include "cli/usage.h"
#include "core/messages.h"
#include "platform/files/files.h"

namespace {

int Usage() {
  std::fputs(avimor::cli::UsageText().c_str(), stderr);
  std::fputs("Run avimor-cli --help for the commands.\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit must fail like a full disk, with its message, instead of
  // ending the process half-way through a command.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto options = avimor::cli::ParseOptions(argc, argv);
  if (!options) {
    return Usage();
  }
  if (options->help || options->version || options->manual) {
    const std::string text = options->help      ? avimor::cli::HelpText()
                             : options->version ? avimor::cli::VersionText()
                                                : avimor::cli::ManualPage();
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const avimor::cli::Command* command = avimor::cli::FindCommand(options->command);
  if (command == nullptr) {
    std::fprintf(stderr, "avimor-cli: there is no command %s\n", options->command.c_str());
    return Usage();
  }
  const int count = static_cast<int>(options->arguments.size());
  if (count < command->minArguments || count > command->maxArguments) {
    return avimor::cli::WrongUse(*command);
  }
  avimor::cli::Session session(*options);
  if (const std::string problem = session.PrefixProblem(); !problem.empty()) {
    session.messages().ShowMessage(problem, avimor::kAppTitle);
    return 1;
  }
  try {
    session.Start();
    const int status = command->run(session);
    std::fflush(stdout);
    // An operation's outcome decides its status; a command without one fails on any message but a note.
    return !session.OutcomeGiven() && session.messages().AnyFailureShown() ? 1 : status;
  } catch (const std::exception& failure) {
    session.messages().ShowMessage(failure.what(), avimor::kAppTitle);
    if (const std::string detail = avimor::platform::FailureDetail(failure);
        options->verbose && !detail.empty()) {
      std::fprintf(stderr, "avimor-cli: %s\n", detail.c_str());
    }
    return 1;
  }
}
