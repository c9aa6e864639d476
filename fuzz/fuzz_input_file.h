// A fuzz input as a file on disk, for the readers that take a path: one scratch folder for the
// whole run, its file rewritten with each input.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace avimor::fuzz {

class InputFile {
 public:
  // `relative` is the file's path inside the scratch folder; its folders are made once.
  explicit InputFile(const std::filesystem::path& relative) {
    std::string pattern = (std::filesystem::temp_directory_path() / "avimor-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ::abort();
    }
    folder_ = pattern;
    file_ = folder_ / relative;
    std::filesystem::create_directories(file_.parent_path());
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  const std::filesystem::path& Folder() const { return folder_; }
  // Writes the input as the file's whole content and gives its path.
  const std::filesystem::path& Write(const std::uint8_t* data, std::size_t size) const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
      ::abort();
    }
    return file_;
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace avimor::fuzz
