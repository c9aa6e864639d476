// Lines of a text file on disk, for the configuration readers.
#pragma once

#include <filesystem>

#include "core/catalogue/line_source.h"
#include "platform/files/files.h"

namespace avimor {

class FileLines : public LineSource {
 public:
  bool Open(const std::filesystem::path& file) { return reader_.Open(file); }
  bool Open(const platform::HeldFolder& folder, const std::string& relative) {
    return reader_.Open(folder, relative);
  }
  bool ReadLine(std::string& line) override { return reader_.ReadLine(line); }

 private:
  platform::TextReader reader_;
};

}  // namespace avimor
