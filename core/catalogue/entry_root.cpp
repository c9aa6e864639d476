#include "core/catalogue/entry_root.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/catalogue/available_scan.h"
#include "core/simulators/aircraft_roots.h"

namespace avimor {

std::optional<std::string> EntryRoot(const Workspace& workspace, const AircraftList& available, int index) {
  const Settings& settings = workspace.settings;
  if (settings.m_Cur.m_MoreAircraftFolders.empty()) {
    return settings.m_Cur.m_AircraftFolder;
  }
  const std::string entry = available.Text(index);
  const auto prefix = SplitMultiPrefix(entry, settings.m_ShowMultiple);
  // For a prefixed entry the number of the folder; for another, how many equal entries come first.
  int wanted = 0;
  if (prefix) {
    const std::string_view number = prefix->number;
    if (std::from_chars(number.data(), number.data() + number.size(), wanted).ec != std::errc()) {
      return std::nullopt;
    }
  } else {
    for (int k = 0; k < index; ++k) {
      wanted += available.Text(k) == entry ? 1 : 0;
    }
  }
  int seen = 0;
  for (const std::string& root : AircraftRoots(settings.m_Cur)) {
    bool here = false;
    ForEachAircraftFolderIn(workspace, root,
                            [&](const std::string& name, const std::vector<std::string>& titles,
                                const std::vector<std::string>&) {
                              if (name == kCslFolderName && !settings.m_ShowCsl) {
                                return true;  // not listed
                              }
                              const bool multi = settings.m_ShowMultiple && titles.size() > 1;
                              if (prefix && multi) {
                                here = seen++ == wanted;
                              } else if (!prefix && !multi) {
                                seen += static_cast<int>(std::count(titles.begin(), titles.end(), entry));
                                here = seen > wanted;
                              }
                              return !here;
                            });
    if (here) {
      return root;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindAcftFolderAt(Workspace& workspace, const std::optional<std::string>& root,
                                            std::string_view title) {
  if (root) {
    if (auto found = FindAcftFolderIn(workspace, *root, title)) {
      return found;
    }
  }
  return FindAcftFolder(workspace, title);
}

std::optional<std::string> FindEntryFolder(Workspace& workspace, const AircraftList& available, int index) {
  const std::optional<std::string> root = EntryRoot(workspace, available, index);
  if (!root) {
    return std::nullopt;
  }
  return FindAcftFolderIn(workspace, *root,
                          StripMultiPrefix(available.Text(index), workspace.settings.m_ShowMultiple));
}

}  // namespace avimor
