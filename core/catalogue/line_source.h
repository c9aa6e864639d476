// A source of text lines: a configuration file on disk or one read out of an archive.
#pragma once

#include <string>

namespace avimor {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its end; false at the end. A failing read throws platform::FileError.
  virtual bool ReadLine(std::string& line) = 0;
};

}  // namespace avimor
