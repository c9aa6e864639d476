#include "core/parking/archive_root.h"

#include "core/parking/mothball.h"

namespace avimor {
namespace {

constexpr std::string_view kRootLine = "\r\nAircraft root: ";

}  // namespace

std::string MothballComment(std::string_view rootRecord) {
  std::string comment(kMothballComment);
  if (!rootRecord.empty()) {
    comment += std::string(kRootLine) + std::string(rootRecord);
  }
  return comment;
}

std::string RootRecordOf(std::string_view comment) {
  const std::string prefix = std::string(kMothballComment) + std::string(kRootLine);
  if (!comment.starts_with(prefix)) {
    return {};
  }
  const std::string_view record = comment.substr(prefix.size());
  return std::string(record.substr(0, record.find_first_of("\r\n")));
}

}  // namespace avimor
