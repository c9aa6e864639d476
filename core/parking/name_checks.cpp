#include "core/parking/name_checks.h"

#include <map>
#include <set>
#include <vector>

#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "platform/zip/zip_names.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

std::string CapitalsProblem(const std::string& first, const std::string& second) {
  return first + " and " + second +
         " differ only in capitals: Windows, and so the simulator, can see only one of them.";
}

// Names met so far by their folded form, so that a second spelling of one name is caught.
class Spellings {
 public:
  // The earlier spelling of `name` when it differs from `name`; else nothing.
  std::optional<std::string> Add(const std::string& name) {
    const auto [known, added] = byFolded_.emplace(ToLowerAscii(name), name);
    if (added || known->second == name) {
      return std::nullopt;
    }
    return known->second;
  }

 private:
  std::map<std::string, std::string> byFolded_;
};

std::optional<std::string> CheckFolder(const fs::path& host, const std::string& folder) {
  const auto entries = platform::ListFolder(host);
  if (!entries) {
    return std::nullopt;
  }
  Spellings spellings;
  for (const platform::FolderEntry& entry : *entries) {
    const std::string name = folder + '\\' + entry.name;
    if (entry.name.find('\\') != std::string::npos) {
      return "The name " + entry.name + " in " + folder +
             " holds a backslash: Windows, and so the simulator, cannot see a file of that name.";
    }
    if (const auto earlier = spellings.Add(entry.name)) {
      return CapitalsProblem(folder + '\\' + *earlier, name);
    }
  }
  for (const platform::FolderEntry& entry : *entries) {
    if (entry.isFolder && !entry.isLink) {
      if (auto problem = CheckFolder(host / entry.name, folder + '\\' + entry.name)) {
        return problem;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FolderNameProblem(const fs::path& base, std::string_view folder) {
  return CheckFolder(base / std::string(folder), std::string(folder));
}

std::optional<std::string> ArchiveNameProblem(platform::ZipArchive& zip) {
  Spellings spellings;
  std::set<std::string> entries;
  const int count = zip.ZipEntryCount();
  for (int i = 0; i < count; ++i) {
    const platform::ZipEntryInfo info = zip.ZipEntry(i);
    // A name the kit will not unpack (a ".." part, no part at all) cannot clash with another.
    const auto parts = platform::EntryNameParts(info.name);
    if (!parts) {
      continue;
    }
    // The file or folder an entry unpacks to, and every folder on the way to it.
    std::string path;
    for (const std::string& part : *parts) {
      path += (path.empty() ? "" : "\\") + part;
      if (const auto earlier = spellings.Add(path)) {
        return "The archive's entries " + CapitalsProblem(*earlier, path);
      }
    }
    if (!entries.insert(path).second && !info.isFolder) {
      return "The archive holds " + path + " twice: one would overwrite the other.";
    }
  }
  return std::nullopt;
}

}  // namespace avimor
