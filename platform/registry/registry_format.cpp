#include "platform/registry/registry_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "platform/registry/registry_text.h"

namespace avimor::platform::reg {
namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
// 100 ns ticks between 1601-01-01, where Windows counts from, and 1970-01-01.
constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsOctalDigit(char c) {
  return c >= '0' && c <= '7';
}

unsigned HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  return (c | 0x20) - 'a' + 10;
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsSpace(text[pos])) {
    ++pos;
  }
  return pos;
}

bool OnlySpacesFrom(std::string_view text, std::size_t pos) {
  return SkipSpaces(text, pos) == text.size();
}

// True when the last character before any trailing spaces is a backslash, as in a line of binary
// data that goes on over the next.
bool EndsWithBackslash(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) {
    --end;
  }
  return end > 0 && text[end - 1] == '\\';
}

// Reads one to `maxDigits` hex digits at text[pos] and moves pos past them; any digits after
// those are left for the caller.
std::optional<std::uint32_t> ReadHexNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
  std::uint32_t value = 0;
  std::size_t digits = 0;
  for (; digits < maxDigits && pos < text.size() && IsHexDigit(text[pos]); ++digits) {
    value = value * 16 + HexValue(text[pos++]);
  }
  if (digits == 0) {
    return std::nullopt;
  }
  return value;
}

std::string Hex(std::uint64_t value, int width) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%0*llx", width, static_cast<unsigned long long>(value));
  return buffer;
}

class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next line without its end (LF, or CR LF); false at the end of the text.
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) {
      return false;
    }
    const std::size_t newline = text_.find('\n', pos_);
    const std::size_t end = newline == std::string_view::npos ? text_.size() : newline;
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    pos_ = newline == std::string_view::npos ? end : end + 1;
    ++number_;
    return true;
  }
  std::size_t Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t number_ = 0;
};

// Reads escaped text from text[pos] up to the delimiter `end`, and moves pos past the delimiter.
// The escapes are Wine's: \a \b \e \f \n \r \t \v, \x with up to four hex digits (a UTF-16 code
// unit), up to three octal digits, and a backslash before any other character stands for that
// character. Other bytes are UTF-8. Nothing when the delimiter is missing.
std::optional<std::u16string> ReadEscaped(std::string_view text, std::size_t& pos, char end) {
  std::u16string out;
  while (pos < text.size()) {
    if (text[pos] == end) {
      ++pos;
      return out;
    }
    if (text[pos] == '\\') {
      if (++pos == text.size()) {
        return std::nullopt;
      }
      const char escape = text[pos];
      static constexpr std::string_view kLetters = "abefnrtv";
      static constexpr char16_t kControls[] = {u'\a', u'\b', 0x1B, u'\f', u'\n', u'\r', u'\t', u'\v'};
      if (const std::size_t letter = kLetters.find(escape); letter != std::string_view::npos) {
        out.push_back(kControls[letter]);
        ++pos;
        continue;
      }
      if (escape == 'x') {
        ++pos;
        const auto unit = ReadHexNumber(text, pos, 4);
        out.push_back(unit ? static_cast<char16_t>(*unit) : u'x');
        continue;
      }
      if (IsOctalDigit(escape)) {
        char16_t unit = 0;
        for (int digits = 0; digits < 3 && pos < text.size() && IsOctalDigit(text[pos]); ++digits) {
          unit = static_cast<char16_t>(unit * 8 + (text[pos++] - '0'));
        }
        out.push_back(unit);
        continue;
      }
      // Any other escaped character stands for itself.
    }
    AppendUtf8Char(out, text, pos);
  }
  return std::nullopt;
}

// Appends text escaped as Wine's dump_strW does, so that Wine reads it back unchanged: non-ASCII
// units as \x (four digits when a hex digit follows), control characters as C or octal escapes,
// and a backslash before each backslash and before the characters that would end the text.
void AppendEscaped(std::string& out, std::u16string_view text, std::string_view quotes) {
  static constexpr std::string_view kEscapes = ".......abtnvfr.............e....";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool hasNext = i + 1 < text.size();
    const char16_t next = hasNext ? text[i + 1] : 0;
    if (unit > 127) {
      const bool hexFollows = hasNext && next < 128 && IsHexDigit(static_cast<char>(next));
      out += "\\x" + Hex(unit, hexFollows ? 4 : 1);
    } else if (unit < 32) {
      if (kEscapes[unit] != '.') {
        out += '\\';
        out += kEscapes[unit];
      } else {
        const bool octalFollows = hasNext && next >= '0' && next <= '7';
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, octalFollows ? "\\%03o" : "\\%o", unsigned{unit});
        out += buffer;
      }
    } else {
      const char c = static_cast<char>(unit);
      if (c == '\\' || quotes.find(c) != std::string_view::npos) {
        out += '\\';
      }
      out += c;
    }
  }
}

// Reads comma-separated hex bytes from text[pos], following continuation lines that end with
// a backslash; each line read is added to `source`.
std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view text, std::size_t pos,
                                                      LineReader& reader, std::string& source) {
  std::vector<std::uint8_t> data;
  for (;;) {
    pos = SkipSpaces(text, pos);
    while (pos < text.size() && IsHexDigit(text[pos])) {
      const auto byte = ReadHexNumber(text, pos, 2);
      if (pos < text.size() && IsHexDigit(text[pos])) {
        return std::nullopt;
      }
      data.push_back(static_cast<std::uint8_t>(*byte));
      pos = SkipSpaces(text, pos);
      if (pos < text.size() && text[pos] == ',') {
        pos = SkipSpaces(text, pos + 1);
      }
    }
    if (pos == text.size()) {
      return data;
    }
    if (text[pos] != '\\' || !OnlySpacesFrom(text, pos + 1) || !reader.Next(text)) {
      return std::nullopt;
    }
    source += '\n';
    source += text;
    pos = 0;
  }
}

// The data after "=": its type tag and the data itself.
std::optional<RegValue> ReadData(std::string_view line, std::size_t pos, LineReader& reader,
                                 std::string& source) {
  const std::string_view rest = line.substr(pos);
  struct StringTag {
    std::string_view tag;
    std::uint32_t type;
  };
  static constexpr StringTag kStringTags[] = {
      {"\"", kRegSz}, {"str:\"", kRegSz}, {"str(2):\"", kRegExpandSz}, {"str(7):\"", kRegMultiSz}};
  for (const auto& [tag, type] : kStringTags) {
    if (rest.starts_with(tag)) {
      pos += tag.size();
      auto text = ReadEscaped(line, pos, '"');
      if (!text || !OnlySpacesFrom(line, pos)) {
        return std::nullopt;
      }
      return RegValue{type, ToStringData(*text)};
    }
  }
  if (rest.starts_with("dword:")) {
    pos += 6;
    const auto number = ReadHexNumber(line, pos, 8);
    if (!number || !OnlySpacesFrom(line, pos)) {
      return std::nullopt;
    }
    return RegValue::Dword(*number);
  }
  std::uint32_t type = kRegBinary;
  if (rest.starts_with("hex:")) {
    pos += 4;
  } else if (rest.starts_with("hex(")) {
    pos += 4;
    const auto number = ReadHexNumber(line, pos, 8);
    if (!number || line.substr(pos, 2) != "):") {
      return std::nullopt;
    }
    type = *number;
    pos += 2;
  } else {
    return std::nullopt;
  }
  auto data = ReadHexBytes(line, pos, reader, source);
  if (!data) {
    return std::nullopt;
  }
  return RegValue{type, std::move(*data)};
}

// A value line ("name"=data or @=data) starting at line[pos].
std::optional<NamedValue> ReadValue(std::string_view line, std::size_t pos, LineReader& reader,
                                    std::string& source) {
  NamedValue value;
  if (line[pos] == '@') {
    ++pos;
  } else {
    ++pos;
    auto name = ReadEscaped(line, pos, '"');
    if (!name) {
      return std::nullopt;
    }
    value.name = std::move(*name);
  }
  pos = SkipSpaces(line, pos);
  if (pos == line.size() || line[pos] != '=') {
    return std::nullopt;
  }
  auto data = ReadData(line, SkipSpaces(line, pos + 1), reader, source);
  if (!data) {
    return std::nullopt;
  }
  value.value = std::move(*data);
  return value;
}

// The key path of a key line ("[path] stamp") whose '[' is at line[pos].
std::optional<std::vector<std::u16string>> ReadKeyPath(std::string_view line, std::size_t pos) {
  ++pos;
  const auto path = ReadEscaped(line, pos, ']');
  if (!path) {
    return std::nullopt;
  }
  pos = SkipSpaces(line, pos);
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
    ++pos;
  }
  if (!OnlySpacesFrom(line, pos)) {
    return std::nullopt;
  }
  return SplitPath(*path);
}

// Builds the document line by line, merging repeated keys and repeated values the way Wine does.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(ParseResult& result) : result_(result) {}

  void AddKey(std::vector<std::u16string> path, std::string_view line) {
    std::u16string folded = FoldPath(path);
    const auto [found, added] = sectionByPath_.try_emplace(folded, result_.document.sections.size());
    if (added) {
      result_.document.sections.push_back({std::move(path), std::move(folded), std::string(line), {}});
      valueLines_.emplace_back();
    }
    current_ = found->second;
  }

  // A malformed key line: what follows it belongs to no key until the next key line.
  void LoseKey(std::string_view line, std::size_t number) {
    AddText(line, number, true);
    current_.reset();
    orphaned_ = true;
  }

  void AddValue(NamedValue value, std::string source, std::size_t number) {
    if (!current_) {
      AddText(source, number, true);
      return;
    }
    auto& lines = result_.document.sections[*current_].lines;
    const auto [found, added] = valueLines_[*current_].try_emplace(FoldCase(value.name), lines.size());
    if (added) {
      lines.push_back({std::move(source), std::move(value)});
    } else {
      lines[found->second] = {std::move(source), std::move(value)};
    }
  }

  // A line that cannot be understood is listed and left out, as Wine leaves it out: a file
  // written from the document holds only what could be read.
  void AddText(std::string_view text, std::size_t number, bool bad) {
    if (bad) {
      result_.badLines.push_back(number);
      return;
    }
    auto& document = result_.document;
    if (current_) {
      document.sections[*current_].lines.push_back({std::string(text), std::nullopt});
    } else if (orphaned_ && !document.sections.empty()) {
      document.sections.back().lines.push_back({std::string(text), std::nullopt});
    } else {
      document.preamble.emplace_back(text);
    }
  }

 private:
  ParseResult& result_;
  std::unordered_map<std::u16string, std::size_t> sectionByPath_;
  // Per section: folded value name -> index of its line.
  std::vector<std::unordered_map<std::u16string, std::size_t>> valueLines_;
  std::optional<std::size_t> current_;
  bool orphaned_ = false;
};

}  // namespace

std::vector<std::u16string> SplitPath(std::u16string_view path) {
  std::vector<std::u16string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) {
      end = path.size();
    }
    if (end > start) {
      names.emplace_back(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return names;
}

std::u16string FoldPath(const std::vector<std::u16string>& path) {
  std::u16string folded;
  for (const auto& name : path) {
    if (!folded.empty()) {
      folded += u'\\';
    }
    folded += FoldCase(name);
  }
  return folded;
}

KeyFilter::KeyFilter(const std::vector<std::vector<std::u16string>>& roots, LeftOut leftOut)
    : all_(false), leftOut_(leftOut) {
  for (const std::vector<std::u16string>& root : roots) {
    foldedRoots_.push_back(FoldPath(root));
    std::string plain;
    for (const char16_t unit : foldedRoots_.back()) {
      if (unit < 0x20 || unit > 0x7E) {
        plainRoots_.clear();  // a key of other characters is only ever compared as read
        break;
      }
      plain += static_cast<char>(unit);
      if (unit == u'\\') {
        plain += '\\';
      }
    }
    if (!plain.empty() || foldedRoots_.back().empty()) {
      plainRoots_.push_back(std::move(plain));
    }
  }
  if (plainRoots_.size() != foldedRoots_.size()) {
    plainRoots_.clear();
  }
}

bool KeyFilter::Keeps(const std::vector<std::u16string>& path) const {
  if (all_) {
    return true;
  }
  const std::u16string folded = FoldPath(path);
  return std::any_of(foldedRoots_.begin(), foldedRoots_.end(), [&](const std::u16string& root) {
    return folded.starts_with(root) && (folded.size() == root.size() || folded[root.size()] == u'\\');
  });
}

std::optional<bool> KeyFilter::KeepsPlainText(std::string_view keyText) const {
  if (all_) {
    return true;
  }
  if (plainRoots_.empty() || keyText.empty()) {
    return std::nullopt;
  }
  std::string lower;
  lower.reserve(keyText.size());
  for (std::size_t i = 0; i < keyText.size(); ++i) {
    const char c = keyText[i];
    if (c < 0x20 || c > 0x7E) {
      return std::nullopt;
    }
    if (c == '\\') {
      // A doubled backslash between two names; anything else (an escape, an empty name) is read
      // in full.
      const bool separator = i + 1 < keyText.size() && keyText[i + 1] == '\\' && i > 0 &&
                             i + 2 < keyText.size() && keyText[i + 2] != '\\';
      if (!separator) {
        return std::nullopt;
      }
      lower += "\\\\";
      ++i;
      continue;
    }
    lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return std::any_of(plainRoots_.begin(), plainRoots_.end(), [&](const std::string& root) {
    return lower.starts_with(root) &&
           (lower.size() == root.size() || lower.compare(root.size(), 2, "\\\\") == 0);
  });
}

ParseResult ParseDocument(std::string_view text) {
  return ParseDocument(text, KeyFilter::AllKeys());
}

// True when the bytes alone of a well-formed key line, its '[' at line[pos], show that `filter`
// leaves its key out; false when it is kept or only reading its path can tell.
bool PlainlyLeftOut(std::string_view line, std::size_t pos, const KeyFilter& filter) {
  const std::size_t close = line.find(']', pos);
  if (close == std::string_view::npos) {
    return false;
  }
  std::size_t after = SkipSpaces(line, close + 1);
  while (after < line.size() && line[after] >= '0' && line[after] <= '9') {
    ++after;
  }
  if (!OnlySpacesFrom(line, after)) {
    return false;  // a malformed key line, told as such by the full reading
  }
  const auto kept = filter.KeepsPlainText(line.substr(pos + 1, close - pos - 1));
  return kept && !*kept;
}

ParseResult ParseDocument(std::string_view text, const KeyFilter& filter) {
  ParseResult result;
  LineReader reader(text);
  std::string_view line;
  if (!reader.Next(line) || line != kHeader) {
    return result;
  }
  result.hasHeader = true;
  result.document.preamble.emplace_back(line);
  DocumentBuilder builder(result);
  bool passingOver = false;  // inside the section of a key left out
  while (reader.Next(line)) {
    const std::size_t number = reader.Number();
    const std::size_t pos = SkipSpaces(line, 0);
    const char first = pos < line.size() ? line[pos] : '\0';
    const bool valueLine = first == '@' || first == '"';
    if (first == '[') {
      if (PlainlyLeftOut(line, pos, filter)) {
        passingOver = true;
        continue;
      }
      auto path = ReadKeyPath(line, pos);
      passingOver = path && !filter.Keeps(*path);
      if (passingOver) {
        continue;
      }
      if (path) {
        builder.AddKey(std::move(*path), line);
      } else {
        builder.LoseKey(line, number);
      }
    } else if (passingOver && filter.ChecksLeftOutLines()) {
      std::string source(line);
      const bool bad =
          valueLine ? !ReadValue(line, pos, reader, source) : first != '#' && first != ';' && first != '\0';
      if (bad) {
        result.badLines.push_back(number);
      }
    } else if (passingOver) {
      // Only a value that goes on over the next lines (long binary data, the line ending with a
      // backslash) needs reading, so that its lines are not taken for key lines.
      if (valueLine && EndsWithBackslash(line)) {
        std::string source(line);
        ReadValue(line, pos, reader, source);
      }
    } else if (valueLine) {
      std::string source(line);
      if (auto value = ReadValue(line, pos, reader, source)) {
        builder.AddValue(std::move(*value), std::move(source), number);
      } else {
        builder.AddText(source, number, true);
      }
    } else {
      builder.AddText(line, number, first != '#' && first != ';' && first != '\0');
    }
  }
  return result;
}

std::string FormatDocument(const Document& document) {
  std::string out;
  for (const auto& line : document.preamble) {
    out += line;
    out += '\n';
  }
  for (const auto& section : document.sections) {
    out += section.keyLine;
    out += '\n';
    for (const auto& line : section.lines) {
      out += line.text;
      out += '\n';
    }
  }
  return out;
}

Document NewDocument(std::string_view relativeTo) {
  Document document;
  document.preamble.emplace_back(kHeader);
  document.preamble.push_back(";; All keys relative to " + std::string(relativeTo));
  return document;
}

bool IsWin64(const Document& document) {
  for (const auto& line : document.preamble) {
    if (std::string_view(line).substr(SkipSpaces(line, 0)) == "#arch=win64") {
      return true;
    }
  }
  return false;
}

std::string FormatKeyLine(const std::vector<std::u16string>& path, Clock::time_point modified) {
  std::string line = "[";
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) {
      line += "\\\\";
    }
    AppendEscaped(line, path[i], "[]");
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(modified.time_since_epoch()).count();
  return line + "] " + std::to_string(seconds);
}

std::string FormatTimeOption(Clock::time_point modified) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::duration_cast<Ticks>(modified.time_since_epoch()).count() + kTicksFrom1601To1970);
  return "#time=" + Hex(ticks >> 32, 1) + Hex(ticks & 0xFFFFFFFF, 8);
}

std::string FormatValue(const NamedValue& named) {
  std::string out;
  if (named.name.empty()) {
    out = "@=";
  } else {
    out = "\"";
    AppendEscaped(out, named.name, "\"");
    out += "\"=";
  }
  const RegValue& value = named.value;
  const auto& data = value.data;
  const bool stringType = value.type == kRegSz || value.type == kRegExpandSz || value.type == kRegMultiSz;
  if (stringType && data.size() >= 2 && data.size() % 2 == 0 && data[data.size() - 2] == 0 &&
      data.back() == 0) {
    if (value.type != kRegSz) {
      out += "str(" + Hex(value.type, 1) + "):";
    }
    out += '"';
    AppendEscaped(out, FromStringData(std::span(data).first(data.size() - 2)), "\"");
    out += '"';
    return out;
  }
  if (value.type == kRegDword && data.size() == 4) {
    return out +
           "dword:" + Hex(data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint32_t{data[3]} << 24), 8);
  }
  out += value.type == kRegBinary ? "hex:" : "hex(" + Hex(value.type, 1) + "):";
  // Wine breaks the line after the comma that passes column 76 and indents the rest by two.
  std::size_t column = out.size();
  for (std::size_t i = 0; i < data.size(); ++i) {
    out += Hex(data[i], 2);
    column += 2;
    if (i + 1 < data.size()) {
      out += ',';
      if (++column > 76) {
        out += "\\\n  ";
        column = 2;
      }
    }
  }
  return out;
}

}  // namespace avimor::platform::reg
