#include "core/liveries/unique_title.h"

#include <algorithm>

#include "core/text_compare.h"

namespace avimor {

std::string UniqueTitle(std::string_view wanted, const std::vector<std::string>& taken) {
  std::string title(wanted);
  for (int copy = 2; std::any_of(taken.begin(), taken.end(),
                                 [&](const std::string& other) { return EqualsNoCase(other, title); });
       ++copy) {
    title = std::string(wanted) + " (" + std::to_string(copy) + ")";
  }
  return title;
}

}  // namespace avimor
