// The options of the list commands (available, mothballed): --filter TEXT narrows the list,
// --sizes adds each entry's size and a total line.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace avimor::cli {

struct ListOptions {
  std::string filter;  // empty: every entry
  bool sizes = false;
};

// Nothing when the arguments are no valid use of a list command.
std::optional<ListOptions> ParseListOptions(std::span<const std::string> arguments);

}  // namespace avimor::cli
