#include "core/simulators/aircraft_roots.h"

#include <algorithm>

namespace avimor {
namespace {

std::string_view WithoutTrailingBackslash(std::string_view folder) {
  while (!folder.empty() && folder.back() == '\\') {
    folder.remove_suffix(1);
  }
  return folder;
}

bool SameAsciiText(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string SimFolder(const SimPaths& sim) {
  const std::size_t lastBackslash = sim.m_ExePath.rfind('\\');
  return lastBackslash == std::string::npos ? std::string() : sim.m_ExePath.substr(0, lastBackslash + 1);
}

std::vector<std::string> AircraftRoots(const SimPaths& sim) {
  std::vector<std::string> roots = {sim.m_AircraftFolder};
  roots.insert(roots.end(), sim.m_MoreAircraftFolders.begin(), sim.m_MoreAircraftFolders.end());
  return roots;
}

bool SameWindowsFolder(std::string_view a, std::string_view b) {
  return SameAsciiText(WithoutTrailingBackslash(a), WithoutTrailingBackslash(b));
}

std::string RootRecord(const SimPaths& sim, std::string_view root) {
  if (SameWindowsFolder(root, sim.m_AircraftFolder)) {
    return {};
  }
  const std::string simFolder = SimFolder(sim);
  if (!simFolder.empty() && root.size() > simFolder.size() &&
      SameAsciiText(root.substr(0, simFolder.size()), simFolder)) {
    return std::string(root.substr(simFolder.size()));
  }
  return std::string(root);
}

std::string RootOfRecord(const SimPaths& sim, std::string_view record) {
  if (!record.empty()) {
    for (const std::string& root : sim.m_MoreAircraftFolders) {
      if (SameWindowsFolder(RootRecord(sim, root), record)) {
        return root;
      }
    }
  }
  return sim.m_AircraftFolder;
}

}  // namespace avimor
