#include <cstring>

#include "platform/files/files.h"

namespace avimor::platform {

FileError::FileError(const std::string& message, std::string detail)
    : std::runtime_error(message), detail_(std::move(detail)) {}

std::string SystemErrorDetail(int code) {
  return "system error " + std::to_string(code) + " (" + std::strerror(code) + ")";
}

std::string FailureDetail(const std::exception& failure) {
  const auto* fileError = dynamic_cast<const FileError*>(&failure);
  return fileError == nullptr ? std::string() : fileError->Detail();
}

}  // namespace avimor::platform
