#include "platform/process/command_line.h"

namespace avimor::platform {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Reads the program part from `at`, leaving `at` on the character after it.
std::string ProgramPart(std::string_view line, std::size_t& at) {
  std::string part;
  bool quoted = false;
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"') {
      quoted = !quoted;
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      part += c;
    }
  }
  return part;
}

// Reads one argument from `at`, which stands on its first character.
std::string ArgumentPart(std::string_view line, std::size_t& at) {
  std::string part;
  bool quoted = false;
  while (at < line.size()) {
    std::size_t backslashes = 0;
    while (at < line.size() && line[at] == '\\') {
      ++backslashes;
      ++at;
    }
    if (at < line.size() && line[at] == '"') {
      part.append(backslashes / 2, '\\');
      if (backslashes % 2 == 1) {
        part += '"';
      } else if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
        part += '"';
        ++at;
      } else {
        quoted = !quoted;
      }
      ++at;
      continue;
    }
    part.append(backslashes, '\\');
    if (at >= line.size() || (IsBlank(line[at]) && !quoted)) {
      break;
    }
    part += line[at++];
  }
  return part;
}

void SkipBlanks(std::string_view line, std::size_t& at) {
  while (at < line.size() && IsBlank(line[at])) {
    ++at;
  }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  SkipBlanks(commandLine, at);
  if (at >= commandLine.size()) {
    return parts;
  }
  parts.push_back(ProgramPart(commandLine, at));
  const std::vector<std::string> arguments = SplitArguments(commandLine.substr(at));
  parts.insert(parts.end(), arguments.begin(), arguments.end());
  return parts;
}

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (SkipBlanks(text, at); at < text.size(); SkipBlanks(text, at)) {
    parts.push_back(ArgumentPart(text, at));
  }
  return parts;
}

}  // namespace avimor::platform
