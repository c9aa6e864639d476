#include "core/check/name_clashes.h"

#include <map>

#include "core/text_compare.h"

namespace avimor {

std::vector<std::pair<std::string, std::string>> NamesDifferingInCapitals(
    const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> clashes;
  std::map<std::string, std::string> firstByFolded;
  for (const std::string& name : names) {
    const auto [place, added] = firstByFolded.emplace(ToLowerAscii(name), name);
    if (!added && place->second != name) {
      clashes.emplace_back(place->second, name);
    }
  }
  return clashes;
}

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

}  // namespace avimor
