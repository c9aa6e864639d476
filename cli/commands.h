// The commands of avimor-cli. Each returns the exit status: 0 done, 1 a message was shown.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/session.h"

namespace avimor::cli {

struct Command {
  std::string_view name;
  std::string_view arguments;  // for the usage line
  int minArguments;
  int maxArguments;
  int (*run)(Session& session);
};

// Every command file registers its commands with one of these at namespace scope.
class CommandRegistrar {
 public:
  explicit CommandRegistrar(std::span<const Command> commands);
};

enum class ListName { Available, Mothballed };
// A title that no list entry or folder answers to, told in the words Mothball uses:
// "Couldn't find T in available aircraft list." (or "... mothballed aircraft list."). Gives 1.
int NotFound(Session& session, std::string_view title, ListName list);

// All registered commands, in the order their files registered them.
std::span<const Command> AllCommands();

}  // namespace avimor::cli
