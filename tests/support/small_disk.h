// Running avimor-cli on a disk that has only a given number of bytes free, through the statvfs shim.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixtures.h"

namespace avimor::test {

// The environment of `place` with the shim preloaded: the disk holding `folder` reports
// `freeBytes` free.
std::vector<std::pair<std::string, std::string>> SmallDiskEnvironment(const CliPlace& place,
                                                                      const std::filesystem::path& folder,
                                                                      std::uint64_t freeBytes);

}  // namespace avimor::test
