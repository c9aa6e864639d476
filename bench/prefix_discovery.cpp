// What the Wine Prefix submenu does when it opens: finds the prefixes under $HOME (and
// $WINEPREFIX) that hold a simulator, and prints their labels. bench/compare times it on a home
// with many Proton prefixes.
#include <cstdio>

#include "core/prefixes/prefix_discovery.h"

int main() {
  for (const avimor::FoundPrefix& prefix : avimor::FindPrefixes(avimor::PrefixPlaces::FromEnvironment())) {
    std::printf("%s\t%s\n", prefix.label.c_str(), prefix.folder.c_str());
  }
  return 0;
}
