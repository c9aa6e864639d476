#include "platform/registry/registry_keys.h"

#include <algorithm>
#include <iterator>

#include "platform/registry/registry_text.h"

namespace avimor::platform::reg {
namespace {

bool IsAtOrBelow(std::u16string_view candidate, std::u16string_view key) {
  return key.empty() ||
         (candidate.starts_with(key) && (candidate.size() == key.size() || candidate[key.size()] == u'\\'));
}

std::optional<std::size_t> FindSection(const Document& document, std::u16string_view foldedPath) {
  for (std::size_t i = 0; i < document.sections.size(); ++i) {
    if (document.sections[i].foldedPath == foldedPath) {
      return i;
    }
  }
  return std::nullopt;
}

bool AnySectionAtOrBelow(const Document& document, std::u16string_view foldedPath) {
  return std::any_of(document.sections.begin(), document.sections.end(),
                     [&](const Section& section) { return IsAtOrBelow(section.foldedPath, foldedPath); });
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\v\f\r");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

bool IsBlank(std::string_view text) {
  return Trimmed(text).empty();
}
bool IsBlankOrComment(std::string_view text) {
  return IsBlank(text) || Trimmed(text).starts_with(';');
}

// The path with the case of the keys that already exist: the longest existing part of it is
// spelled as the file spells it, the rest as given.
KeyPath SpellLikeExisting(const Document& document, const KeyPath& path) {
  for (std::size_t length = path.size(); length > 0; --length) {
    const std::u16string folded =
        FoldPath(KeyPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length)));
    for (const Section& section : document.sections) {
      if (IsAtOrBelow(section.foldedPath, folded)) {
        KeyPath spelled = path;
        std::copy_n(section.path.begin(), length, spelled.begin());
        return spelled;
      }
    }
  }
  return path;
}

void Touch(Section& section, Clock::time_point now) {
  section.keyLine = FormatKeyLine(section.path, now);
  for (SectionLine& line : section.lines) {
    if (!line.value && Trimmed(line.text).starts_with("#time=")) {
      line.text = FormatTimeOption(now);
      break;
    }
  }
}

Section NewSection(KeyPath path, Clock::time_point now) {
  Section section;
  section.foldedPath = FoldPath(path);
  section.keyLine = FormatKeyLine(path, now);
  section.path = std::move(path);
  section.lines.push_back({FormatTimeOption(now), std::nullopt});
  return section;
}

// Inserts a section before sections[position], with a blank line on either side as Wine
// separates its keys.
void InsertSection(Document& document, std::size_t position, Section section) {
  if (position > 0) {
    auto& previous = document.sections[position - 1].lines;
    if (previous.empty() || !IsBlank(previous.back().text)) {
      previous.push_back({"", std::nullopt});
    }
  } else if (document.preamble.empty() || !IsBlank(document.preamble.back())) {
    document.preamble.emplace_back();
  }
  if (position < document.sections.size()) {
    section.lines.push_back({"", std::nullopt});
  }
  document.sections.insert(document.sections.begin() + static_cast<std::ptrdiff_t>(position),
                           std::move(section));
}

}  // namespace

bool KeyExists(const Document& document, const KeyPath& path) {
  return path.empty() || AnySectionAtOrBelow(document, FoldPath(path));
}

std::optional<RegValue> FindValue(const Document& document, const KeyPath& path, std::u16string_view name) {
  const auto index = FindSection(document, FoldPath(path));
  if (!index) {
    return std::nullopt;
  }
  const std::u16string folded = FoldCase(name);
  for (const SectionLine& line : document.sections[*index].lines) {
    if (line.value && line.value->name.size() == folded.size() && FoldCase(line.value->name) == folded) {
      return line.value->value;
    }
  }
  return std::nullopt;
}

void SetValue(Document& document, const KeyPath& path, NamedValue value, Clock::time_point now) {
  auto index = FindSection(document, FoldPath(path));
  if (!index) {
    InsertSection(document, document.sections.size(), NewSection(SpellLikeExisting(document, path), now));
    index = document.sections.size() - 1;
  }
  Section& section = document.sections[*index];
  Touch(section, now);
  const std::u16string folded = FoldCase(value.name);
  for (SectionLine& line : section.lines) {
    if (line.value && FoldCase(line.value->name) == folded) {
      value.name = line.value->name;
      line.text = FormatValue(value);
      line.value = std::move(value);
      return;
    }
  }
  const auto lastContent = std::find_if(section.lines.rbegin(), section.lines.rend(),
                                        [](const SectionLine& line) { return !IsBlankOrComment(line.text); });
  std::string text = FormatValue(value);
  section.lines.insert(lastContent.base(), {std::move(text), std::move(value)});
}

bool DeleteKeyTree(Document& document, const KeyPath& path, Clock::time_point now) {
  if (path.empty()) {
    return false;
  }
  const std::u16string folded = FoldPath(path);
  auto& sections = document.sections;
  const auto first = std::find_if(sections.begin(), sections.end(), [&](const Section& section) {
    return IsAtOrBelow(section.foldedPath, folded);
  });
  if (first == sections.end()) {
    return false;
  }
  const std::size_t position = static_cast<std::size_t>(std::distance(sections.begin(), first));
  const KeyPath parent(first->path.begin(),
                       first->path.begin() + static_cast<std::ptrdiff_t>(path.size() - 1));
  std::erase_if(sections, [&](const Section& section) { return IsAtOrBelow(section.foldedPath, folded); });
  if (parent.empty()) {
    return true;
  }
  if (const auto parentIndex = FindSection(document, FoldPath(parent))) {
    Touch(sections[*parentIndex], now);
  } else if (!KeyExists(document, parent)) {
    InsertSection(document, std::min(position, sections.size()), NewSection(parent, now));
  }
  return true;
}

}  // namespace avimor::platform::reg
