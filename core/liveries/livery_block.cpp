#include "core/liveries/livery_block.h"

#include <algorithm>

#include "core/catalogue/memory_lines.h"
#include "core/text_compare.h"
#include "platform/text/trimmed.h"

namespace avimor {
namespace {

using platform::Trimmed;

bool IsTitleLine(const std::string& line) {
  return StartsWithNoCase(line, "title");
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  const std::size_t equals = line.find('=');
  return equals != std::string_view::npos && EqualsNoCase(Trimmed(line.substr(0, equals)), key);
}

bool IsBlockLine(std::string_view line) {
  const std::string_view trimmed = Trimmed(line);
  return trimmed.empty() || trimmed.starts_with("//") || trimmed.starts_with(';') ||
         trimmed.find('=') != std::string_view::npos;
}

std::string WithNumberedHeaders(std::string_view text) {
  constexpr std::string_view kHeader = "[fltsim.";
  std::string numbered;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    std::string_view line = text.substr(start, end - start);
    const std::size_t close = line.find(']');
    if (StartsWithNoCase(line, kHeader) && close != std::string_view::npos) {
      numbered += kHeader;
      numbered += '0';
      line.remove_prefix(close);
    }
    numbered += line;
    start = end;
  }
  return numbered;
}

// The section's lines below its header.
std::vector<std::string> BodyLines(std::string_view fileText, const FltsimSection& section) {
  MemoryLines lines(fileText.substr(section.begin, section.end - section.begin));
  std::vector<std::string> body;
  std::string line;
  lines.ReadLine(line);  // the header
  while (lines.ReadLine(line)) {
    body.push_back(line);
  }
  return body;
}

void DropTrailingBlanks(std::vector<std::string>& lines) {
  while (!lines.empty() && Trimmed(lines.back()).empty()) {
    lines.pop_back();
  }
}

}  // namespace

LiveryBlock BlockOfSection(std::string_view fileText, const FltsimSection& section) {
  LiveryBlock block{BodyLines(fileText, section)};
  DropTrailingBlanks(block.lines);
  return block;
}

std::vector<NoteBlock> BlocksOfNote(std::string_view text) {
  const std::string numbered = WithNumberedHeaders(text);
  std::vector<NoteBlock> blocks;
  for (const FltsimSection& section : ReadFltsimSections(numbered)) {
    LiveryBlock block{BodyLines(numbered, section)};
    block.lines.erase(std::find_if_not(block.lines.begin(), block.lines.end(),
                                       [](const std::string& line) { return IsBlockLine(line); }),
                      block.lines.end());
    DropTrailingBlanks(block.lines);
    blocks.push_back({section.texture, std::move(block)});
  }
  return blocks;
}

std::optional<std::string> BlockTitle(const LiveryBlock& block) {
  const auto title = std::find_if(block.lines.begin(), block.lines.end(), IsTitleLine);
  if (title == block.lines.end()) {
    return std::nullopt;
  }
  const std::size_t equals = title->find('=');
  return equals == std::string::npos ? std::string()
                                     : std::string(Trimmed(std::string_view(*title).substr(equals + 1)));
}

void SetBlockTitle(LiveryBlock& block, std::string_view title) {
  const auto line = std::find_if(block.lines.begin(), block.lines.end(), IsTitleLine);
  if (line == block.lines.end()) {
    block.lines.insert(block.lines.begin(), "title=" + std::string(title));
    return;
  }
  *line = (line->size() >= 6 && (*line)[5] == '=' ? line->substr(0, 6) : "title=") + std::string(title);
}

void SetBlockTexture(LiveryBlock& block, std::string_view value) {
  const std::string line = "texture=" + std::string(value);
  const auto texture = std::find_if(block.lines.begin(), block.lines.end(),
                                    [](const std::string& l) { return IsKeyLine(l, "texture"); });
  if (texture != block.lines.end()) {
    *texture = line;
    return;
  }
  const auto title = std::find_if(block.lines.begin(), block.lines.end(), IsTitleLine);
  block.lines.insert(title == block.lines.end() ? block.lines.begin() : title + 1, line);
}

std::string BlockText(int number, const LiveryBlock& block, std::string_view lineEnd) {
  std::string text = "[fltsim." + std::to_string(number) + "]";
  text += lineEnd;
  for (const std::string& line : block.lines) {
    text += line;
    text += lineEnd;
  }
  text += lineEnd;
  return text;
}

}  // namespace avimor
