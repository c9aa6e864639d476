#include "platform/files/link_target.h"

#include <system_error>

namespace avimor::platform {
namespace {

// As many levels as Linux follows before it gives up with ELOOP.
constexpr int kMaxLinkLevels = 40;

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int level = 0; level < kMaxLinkLevels; ++level) {
    std::error_code notALink;
    const std::filesystem::path target = std::filesystem::read_symlink(current, notALink);
    if (notALink) {
      return current;
    }
    // Not normalised: "folder/../x" must go through the folder as the kernel does, which matters
    // when the folder is itself a link.
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return path;
}

}  // namespace avimor::platform
