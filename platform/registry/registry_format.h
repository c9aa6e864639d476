// Wine's registry file format ("WINE REGISTRY Version 2"): a file read into a document that
// keeps every line as written, and a document written back as Wine itself writes it.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace avimor::platform::reg {

using Clock = std::chrono::system_clock;

// A value of a key: its name (empty for the default value, "@") and its data.
struct NamedValue {
  std::u16string name;
  RegValue value;
};

// A line of a key's section after its key line: an option ("#time=..."), a comment, a blank line
// or a value. A value may take several lines (long binary data); they are joined with '\n'.
struct SectionLine {
  std::string text;
  std::optional<NamedValue> value;
};

// A key line ("[Software\\Avimor] 1700000000") and the lines up to the next one.
struct Section {
  std::vector<std::u16string> path;  // key names from the hive's root, spelled as in the file
  std::u16string foldedPath;         // the names folded and joined with '\', for lookups
  std::string keyLine;
  std::vector<SectionLine> lines;
};

// A whole file. Keys that hold only subkeys have no section of their own: the sections below
// them imply them, as in Wine's files.
struct Document {
  std::vector<std::string> preamble;  // the header line and what stands before the first key
  std::vector<Section> sections;      // in file order, one per key (repeated keys are merged)
};

struct ParseResult {
  Document document;
  bool hasHeader = false;             // the first line is "WINE REGISTRY Version 2"
  std::vector<std::size_t> badLines;  // 1-based numbers of lines that could not be understood
  bool IsClean() const { return hasHeader && badLines.empty(); }
};

// Reads a file's text. Lines that cannot be understood are listed and left out of the document,
// and values after a malformed key line belong to no key and are left out too (as in Wine).
// Nothing after a wrong header is read.
ParseResult ParseDocument(std::string_view text);

// The keys a parse reads: some keys and the keys below them, or every key.
class KeyFilter {
 public:
  // What becomes of the lines of the keys left out: passed over unread, or read only to list
  // those that cannot be understood in badLines, as the whole file read lists them.
  enum class LeftOut { kPassedOver, kChecked };

  static KeyFilter AllKeys() { return KeyFilter(); }
  KeyFilter(const std::vector<std::vector<std::u16string>>& roots, LeftOut leftOut);

  bool Keeps(const std::vector<std::u16string>& path) const;
  bool ChecksLeftOutLines() const { return leftOut_ == LeftOut::kChecked; }
  // The answer for a key line's text between its brackets when it can be given from the bytes
  // alone (printable ASCII, every backslash doubled, no empty name), without reading the path;
  // nothing otherwise.
  std::optional<bool> KeepsPlainText(std::string_view keyText) const;

 private:
  KeyFilter() = default;
  bool all_ = true;
  LeftOut leftOut_ = LeftOut::kPassedOver;
  std::vector<std::u16string> foldedRoots_;
  std::vector<std::string> plainRoots_;  // lower case, each backslash doubled, as a file writes them
};

// The same with only the keys `filter` keeps: the lines of the others are not in the document, and
// in badLines only when the filter checks them.
ParseResult ParseDocument(std::string_view text, const KeyFilter& filter);
std::string FormatDocument(const Document& document);

// A new file's header, with the comment naming the hive its keys are relative to.
Document NewDocument(std::string_view relativeTo);
// True when the preamble says "#arch=win64".
bool IsWin64(const Document& document);

// Splits a key path at its backslashes; empty names (doubled or outer backslashes) are dropped.
std::vector<std::u16string> SplitPath(std::u16string_view path);
std::u16string FoldPath(const std::vector<std::u16string>& path);
std::string FormatKeyLine(const std::vector<std::u16string>& path, Clock::time_point modified);
// The "#time=" option: the modification time in 100 ns ticks since 1601, as Wine writes it.
std::string FormatTimeOption(Clock::time_point modified);
// A value's line(s) as Wine writes them: strings of types 1, 2 and 7 that end with a NUL as
// quoted text, four-byte REG_DWORD as "dword:", everything else as "hex:" or "hex(N):".
std::string FormatValue(const NamedValue& value);

}  // namespace avimor::platform::reg
