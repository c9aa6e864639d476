/*
 * Reads the list commands' arguments from left to right and gives up at the first one it doesn't
 * know.
 */
#include "cli/list_options.h"

namespace avimor::cli {

std::optional<ListOptions> ParseListOptions(std::span<const std::string> arguments) {
  ListOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The next argument is taken as it stands, so --filter --sizes looks for the text --sizes; a
    // --filter in last place is refused.
    if (arguments[i] == "--filter" && i + 1 < arguments.size()) {
      options.filter = arguments[++i];
    } else if (arguments[i] == "--sizes") {
      options.sizes = true;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace avimor::cli
