#include "tests/support/wine_fixtures.h"

namespace avimor::test {

WineEnvironment QuietWineEnvironment(const std::filesystem::path& prefix) {
  return {{"WINEPREFIX", prefix.string()},
          {"WINEDEBUG", "-all"},
          {"WINEDLLOVERRIDES", "mscoree,mshtml="},
          {"LC_ALL", "C.UTF-8"}};
}

RunResult BootWinePrefix(const WineEnvironment& environment) {
  return RunProgram({"timeout", "240", "wine", "wineboot", "--init"}, environment);
}

std::string WineBootFailure(const RunResult& boot) {
  return "wine could not make a prefix (status 124: it took over 240 s; 127: wine is not installed, run "
         "tools/install-deps)\n" +
         boot.err;
}

}  // namespace avimor::test
