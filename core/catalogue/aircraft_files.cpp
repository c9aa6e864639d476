#include "core/catalogue/aircraft_files.h"

#include <algorithm>

#include "core/text_compare.h"

namespace avimor {

std::string ArchiveFileName(std::string_view base) {
  return std::string(base) + std::string(kArchiveExtension);
}

std::string ArchiveBaseName(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.size() - kArchiveExtension.size()));
}

bool IsArchiveFileName(std::string_view name) {
  return name.size() > kArchiveExtension.size() && EndsWithNoCase(name, kArchiveExtension);
}

bool IsTitleFileName(std::string_view name) {
  return std::any_of(kTitleFileNames.begin(), kTitleFileNames.end(),
                     [&](std::string_view titleFile) { return EqualsNoCase(name, titleFile); });
}

}  // namespace avimor
