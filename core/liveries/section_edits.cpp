#include "core/liveries/section_edits.h"

#include <algorithm>

namespace avimor {
namespace {

struct DigitRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Where the number of a section's header line is in the file: the digits after its first '.'.
DigitRange NumberOfHeader(std::string_view fileText, const FltsimSection& section) {
  const std::size_t lineEnd = std::min(fileText.find('\n', section.begin), section.end);
  const std::size_t dot = fileText.find('.', section.begin);
  if (dot == std::string_view::npos || dot >= lineEnd) {
    return {};
  }
  std::size_t end = dot + 1;
  while (end < lineEnd && fileText[end] >= '0' && fileText[end] <= '9') {
    ++end;
  }
  return {dot + 1, end};
}

}  // namespace

std::string_view LineEndOf(std::string_view fileText) {
  const std::size_t newline = fileText.find('\n');
  return newline == std::string_view::npos || (newline > 0 && fileText[newline - 1] == '\r') ? "\r\n" : "\n";
}

std::string WithSectionsAdded(std::string_view fileText, const std::vector<FltsimSection>& sections,
                              std::string_view added) {
  const std::size_t at = sections.empty() ? fileText.size() : sections.back().end;
  std::string text(fileText.substr(0, at));
  if (!text.empty() && text.back() != '\n') {
    text += LineEndOf(fileText);
  }
  text += added;
  text += fileText.substr(at);
  return text;
}

std::string WithoutSection(std::string_view fileText, const std::vector<FltsimSection>& sections,
                           std::size_t index) {
  const FltsimSection& removed = sections[index];
  std::string text;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const FltsimSection& section = sections[i];
    if (i == index) {
      text += fileText.substr(copied, section.begin - copied);
      copied = section.end;
      continue;
    }
    const DigitRange digits = NumberOfHeader(fileText, section);
    if (removed.number >= 0 && section.number > removed.number && digits.end > digits.begin &&
        section.begin >= copied) {
      text += fileText.substr(copied, digits.begin - copied);
      text += std::to_string(section.number - 1);
      copied = digits.end;
    }
  }
  text += fileText.substr(copied);
  return text;
}

}  // namespace avimor
