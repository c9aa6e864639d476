// avimor-cli: Avimor's operations from a terminal, on the same settings and simulators as the window.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/messages.h"

namespace {

using avimor::cli::Command;

int Usage(std::span<const Command> commands) {
  std::fputs("usage: avimor-cli [--sim ID] [--multiple] [--csl] COMMAND [ARGUMENT...]\ncommands:", stderr);
  for (const Command& command : commands) {
    std::fprintf(stderr, "\n  %.*s %.*s", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.arguments.size()), command.arguments.data());
  }
  std::fputc('\n', stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit must fail like a full disk, with its message, instead of
  // ending the process half-way through a command.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto commands = avimor::cli::AllCommands();
  const auto options = avimor::cli::ParseOptions(argc, argv);
  if (!options) {
    return Usage(commands);
  }
  for (const Command& command : commands) {
    if (command.name != options->command) {
      continue;
    }
    const int count = static_cast<int>(options->arguments.size());
    if (count < command.minArguments || count > command.maxArguments) {
      return Usage(commands);
    }
    avimor::cli::Session session(*options);
    try {
      session.Start();
      const int status = command.run(session);
      std::fflush(stdout);
      return session.messages().AnyShown() ? 1 : status;
    } catch (const std::exception& failure) {
      session.messages().ShowMessage(failure.what(), avimor::kAppTitle);
      return 1;
    }
  }
  return Usage(commands);
}
