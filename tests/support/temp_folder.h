// A fresh temporary folder for a test that changes files, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace avimor::testsupport {

class TempFolder {
 public:
  // Made under $TMPDIR, else /tmp; the path has no symbolic links in it.
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

// Writes `bytes` to `file` exactly, creating the folders above it; fails the test on error.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// The whole content of `file`; fails the test on error.
std::string ReadBytes(const std::filesystem::path& file);

}  // namespace avimor::testsupport
