// Titles an aircraft does not hold twice: the simulator and Avimor's lists know an aircraft by its
// title alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace avimor {

// `wanted`, or "wanted (2)", "wanted (3)" and so on, the first that equals none of `taken` in any
// capitals.
std::string UniqueTitle(std::string_view wanted, const std::vector<std::string>& taken);

}  // namespace avimor
