#include "core/prefixes/launcher_configs.h"

#include <string>
#include <string_view>

#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/text/trimmed.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

std::string_view Trimmed(std::string_view text) {
  return platform::Trimmed(text, platform::kLineBlanks);
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The quoted strings of a VDF line, their escapes undone.
std::vector<std::string> QuotedTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::string* token = nullptr;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (token == nullptr) {
      if (c == '"') {
        token = &tokens.emplace_back();
      }
    } else if (c == '\\' && i + 1 < line.size()) {
      *token += line[++i];
    } else if (c == '"') {
      token = nullptr;
    } else {
      *token += c;
    }
  }
  return tokens;
}

bool IsPathKey(std::string_view key) {
  return EqualsNoCase(key, "path");
}

// Calls `visit` with each line of a small text file; a file that cannot be read, or stops being
// readable, gives what was read of it.
template <class Visit>
void ForEachLine(const fs::path& file, Visit visit) {
  platform::TextReader reader;
  if (!reader.Open(file)) {
    return;
  }
  std::string line;
  try {
    while (reader.ReadLine(line)) {
      visit(std::string_view(line));
    }
  } catch (const platform::FileError&) {
  }
}

}  // namespace

std::vector<fs::path> LutrisPrefixes(const fs::path& gameConfig, const fs::path& home) {
  std::vector<fs::path> prefixes;
  ForEachLine(gameConfig, [&](std::string_view line) {
    const std::string_view text = Trimmed(line);
    constexpr std::string_view kKey = "prefix:";
    if (!text.starts_with(kKey)) {
      return;
    }
    const std::string_view value = Unquoted(Trimmed(text.substr(kKey.size())));
    if (value.starts_with("~/")) {
      prefixes.push_back(home / value.substr(2));
    } else if (!value.empty()) {
      prefixes.emplace_back(value);
    }
  });
  return prefixes;
}

std::vector<fs::path> SteamLibraryFolders(const fs::path& libraryFolders) {
  std::vector<fs::path> folders;
  ForEachLine(libraryFolders, [&](std::string_view line) {
    const std::vector<std::string> tokens = QuotedTokens(line);
    if (tokens.size() >= 2 && IsPathKey(tokens[0]) && !tokens[1].empty()) {
      folders.emplace_back(tokens[1]);
    }
  });
  return folders;
}

}  // namespace avimor
