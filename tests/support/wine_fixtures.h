// A fresh Wine prefix for the tests that run the real wine.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixtures.h"

namespace avimor::test {

using WineEnvironment = std::vector<std::pair<std::string, std::string>>;

// The environment in which wine works on `prefix` without Mono or Gecko prompts and without its
// debug output.
WineEnvironment QuietWineEnvironment(const std::filesystem::path& prefix);

// Makes the prefix of `environment` with wineboot, 240 seconds at most (status 124 past them, 127
// when wine is not installed).
RunResult BootWinePrefix(const WineEnvironment& environment);

// The message for a prefix that could not be made.
std::string WineBootFailure(const RunResult& boot);

}  // namespace avimor::test
