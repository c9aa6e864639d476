// Lines of a text held in memory, split in text mode: CR LF and LF end a line, and a last line
// without an end is still a line.
#pragma once

#include <string>
#include <string_view>

#include "core/catalogue/line_source.h"

namespace avimor {

class MemoryLines : public LineSource {
 public:
  explicit MemoryLines(std::string_view text) : rest_(text) {}

  bool ReadLine(std::string& line) override {
    if (rest_.empty()) {
      return false;
    }
    const std::size_t end = rest_.find('\n');
    std::string_view found = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (end != std::string_view::npos && !found.empty() && found.back() == '\r') {
      found.remove_suffix(1);
    }
    line.assign(found);
    return true;
  }

 private:
  std::string_view rest_;
};

}  // namespace avimor
