// What the Wine Prefix submenu does when it opens: finds the prefixes under $HOME (and
// $WINEPREFIX) that hold a simulator, and prints their labels. With --again it looks a second
// time through the cache of the first look, as the menu does when it opens again. bench/compare
// times both on a home with many Proton prefixes.
#include <chrono>
#include <cstdio>
#include <string_view>

#include "core/prefixes/prefix_discovery.h"

int main(int argc, char** argv) {
  const avimor::PrefixPlaces places = avimor::PrefixPlaces::FromEnvironment();
  avimor::SimulatorTestCache cache;
  const auto start = std::chrono::steady_clock::now();
  std::vector<avimor::FoundPrefix> found = avimor::FindPrefixes(places, &cache);
  if (argc == 2 && std::string_view(argv[1]) == "--again") {
    const auto again = std::chrono::steady_clock::now();
    found = avimor::FindPrefixes(places, &cache);
    std::fprintf(stderr, "first look %.3f s, again %.3f s\n",
                 std::chrono::duration<double>(again - start).count(),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count());
  }
  for (const avimor::FoundPrefix& prefix : found) {
    std::printf("%s\t%s\n", prefix.label.c_str(), prefix.folder.c_str());
  }
  return 0;
}
