#include "core/simulators/aircraft_roots.h"

#include "core/text_compare.h"

namespace avimor {
namespace {

std::string_view WithoutTrailingBackslash(std::string_view folder) {
  while (!folder.empty() && folder.back() == '\\') {
    folder.remove_suffix(1);
  }
  return folder;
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
  return EqualsNoCase(WithoutTrailingBackslash(a), WithoutTrailingBackslash(b));
}

std::string RootRecord(const SimPaths& sim, std::string_view root) {
  if (SameWindowsFolder(root, sim.m_AircraftFolder)) {
    return {};
  }
  const std::string simFolder = SimFolder(sim);
  if (!simFolder.empty() && root.size() > simFolder.size() && StartsWithNoCase(root, simFolder)) {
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
