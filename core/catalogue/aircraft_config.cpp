#include "core/catalogue/aircraft_config.h"

#include "core/text_compare.h"

namespace avimor {
namespace {

// The value of a "title" or "panel" line: everything after its first six characters.
std::string ValueOf(std::string_view line) {
  return line.size() > 6 ? std::string(line.substr(6)) : std::string();
}

void Put(std::vector<std::string>& list, std::size_t index, std::string value) {
  if (list.size() <= index) {
    list.resize(index + 1);
  }
  list[index] = std::move(value);
}

}  // namespace

std::optional<std::string> ListTitleOfLine(std::string_view line) {
  if (!StartsWithNoCase(line, "title")) {
    return std::nullopt;
  }
  std::string title = ValueOf(line);
  return title.empty() ? std::string(kUnnamedTitle) : title;
}

bool IsEndMarkerLine(std::string_view line) {
  return StartsWithNoCase(line, "[forcefeedback]");
}

int GetAcftNames(LineSource& lines, std::vector<std::string>& titles, std::vector<std::string>& panelLines) {
  panelLines.clear();
  std::size_t titleCount = 0;
  std::string line;
  while (lines.ReadLine(line)) {
    if (std::optional<std::string> title = ListTitleOfLine(line)) {
      Put(titles, titleCount++, std::move(*title));
    } else if (StartsWithNoCase(line, "panel")) {
      panelLines.push_back(ValueOf(line));
    } else if (IsEndMarkerLine(line)) {
      break;
    }
  }
  return static_cast<int>(titleCount);
}

std::string PanelLineAt(const std::vector<std::string>& panelLines, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < panelLines.size() ? panelLines[index]
                                                                           : std::string();
}

}  // namespace avimor
