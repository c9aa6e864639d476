#include "core/catalogue/fltsim_sections.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/catalogue/aircraft_config.h"
#include "core/text_compare.h"
#include "platform/text/trimmed.h"

namespace avimor {
namespace {

std::string_view Trimmed(std::string_view text) {
  return platform::Trimmed(text, platform::kLineBlanks);
}

// The number of a header line's section when it is [fltsim.N] with N a plain decimal number.
std::optional<int> FltsimNumber(std::string_view line) {
  constexpr std::string_view kPrefix = "[fltsim.";
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos || !StartsWithNoCase(line.substr(0, close), kPrefix)) {
    return std::nullopt;
  }
  const std::string_view digits = line.substr(kPrefix.size(), close - kPrefix.size());
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) {
    return std::nullopt;
  }
  long long number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    number = number * 10 + (c - '0');
    if (number > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
  }
  return static_cast<int>(number);
}

bool IsHeaderLine(std::string_view line) {
  return !line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos;
}

// The value of a line "key = value ; comment" for the key in any capitals; nothing for another line.
std::optional<std::string> KeyValue(std::string_view line, std::string_view key) {
  if (!StartsWithNoCase(line, key)) {
    return std::nullopt;
  }
  std::string_view rest = line.substr(key.size());
  const std::size_t sign = rest.find_first_not_of(" \t");
  if (sign == std::string_view::npos || rest[sign] != '=') {
    return std::nullopt;
  }
  rest.remove_prefix(sign + 1);
  rest = rest.substr(0, std::min(rest.find(';'), rest.find("//")));
  return std::string(Trimmed(rest));
}

void TakeFirst(std::optional<std::string>& kept, std::optional<std::string> found) {
  if (!kept && found) {
    kept = std::move(found);
  }
}

}  // namespace

std::vector<FltsimSection> ReadFltsimSections(std::string_view fileText) {
  std::vector<FltsimSection> sections;
  bool inSection = false;
  std::optional<std::string> title, texture, model;
  const auto closeAt = [&](std::size_t at) {
    if (inSection) {
      FltsimSection& section = sections.back();
      section.title = title.value_or(std::string());
      section.texture = texture.value_or(std::string());
      section.model = model.value_or(std::string());
      section.end = at;
    }
    inSection = false;
    title.reset();
    texture.reset();
    model.reset();
  };
  std::size_t start = 0;
  while (start < fileText.size()) {
    const std::size_t newline = fileText.find('\n', start);
    std::string_view line =
        fileText.substr(start, newline == std::string_view::npos ? newline : newline - start);
    if (newline != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (IsEndMarkerLine(line)) {
      closeAt(start);
      return sections;
    }
    if (IsHeaderLine(line)) {
      closeAt(start);
      if (const std::optional<int> number = FltsimNumber(line)) {
        sections.push_back({*number, {}, {}, {}, start, fileText.size()});
        inSection = true;
      }
    } else if (inSection) {
      TakeFirst(title, ListTitleOfLine(line));
      TakeFirst(texture, KeyValue(line, "texture"));
      TakeFirst(model, KeyValue(line, "model"));
    }
    start = newline == std::string_view::npos ? fileText.size() : newline + 1;
  }
  closeAt(fileText.size());
  return sections;
}

int NextFreeNumber(const std::vector<FltsimSection>& sections, const std::vector<int>& taken) {
  for (int number = 0;; ++number) {
    const bool used = std::any_of(sections.begin(), sections.end(),
                                  [&](const FltsimSection& s) { return s.number == number; }) ||
                      std::find(taken.begin(), taken.end(), number) != taken.end();
    if (!used) {
      return number;
    }
  }
}

}  // namespace avimor
