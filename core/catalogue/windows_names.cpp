#include "core/catalogue/windows_names.h"

#include <algorithm>

namespace avimor {

bool IsWindowsFileName(std::string_view name) {
  constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  return std::none_of(name.begin(), name.end(), [&](char c) {
    return static_cast<unsigned char>(c) < 0x20 || kForbidden.find(c) != std::string_view::npos;
  });
}

}  // namespace avimor
