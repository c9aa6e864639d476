#include "tests/support/small_disk.h"

#include <cstdlib>

namespace avimor::test {

std::vector<std::pair<std::string, std::string>> SmallDiskEnvironment(const CliPlace& place,
                                                                      const std::filesystem::path& folder,
                                                                      std::uint64_t freeBytes) {
  auto environment = place.Environment();
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  environment.insert(environment.end(), {{"LD_PRELOAD", AVIMOR_SMALL_DISK},
                                         {"AVIMOR_SMALL_DISK", std::filesystem::canonical(folder).string()},
                                         {"AVIMOR_SMALL_DISK_FREE", std::to_string(freeBytes)},
                                         // The preloaded library comes before the sanitizer's runtime.
                                         {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") +
                                                              ":verify_asan_link_order=0"}});
  return environment;
}

}  // namespace avimor::test
