// Names that Windows, and so the simulator, takes for one: they differ only in capitals.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace avimor {

// Each pair of names that are equal without regard to case but not equal, the earlier name first,
// in the order the second of them comes in `names`.
std::vector<std::pair<std::string, std::string>> NamesDifferingInCapitals(
    const std::vector<std::string>& names);

// The names one after the other, as a finding names them: "A, B, C".
std::string JoinedNames(const std::vector<std::string>& names);

}  // namespace avimor
