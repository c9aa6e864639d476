#include "platform/files/folder_names.h"
#include "platform/zip/zip_internal.h"
#include "platform/zip/zip_names.h"

namespace avimor::platform {

FolderNames::Listing& FolderNames::ListingOf(const std::filesystem::path& folder) {
  const auto [found, added] = listings_.try_emplace(folder);
  if (added) {
    // A folder that does not exist yet holds nothing; unpacking notes what it creates there.
    if (const auto entries = ListFolderNames(folder)) {
      for (const NamedEntry& entry : *entries) {
        found->second.exact.insert(entry.name);
        found->second.byFolded.emplace(FoldedName(entry.name), entry.name);
      }
    }
  }
  return found->second;
}

std::string FolderNames::Match(const std::filesystem::path& folder, const std::string& name) {
  const Listing& listing = ListingOf(folder);
  if (listing.exact.count(name) != 0) {
    return name;
  }
  const auto folded = listing.byFolded.find(FoldedName(name));
  return folded != listing.byFolded.end() ? folded->second : name;
}

std::filesystem::path FolderNames::Resolve(const std::filesystem::path& folder,
                                           const std::vector<std::string>& parts) {
  std::filesystem::path path = folder;
  for (const std::string& part : parts) {
    const std::string held = Match(path, part);
    Listing& listing = ListingOf(path);
    listing.exact.insert(held);
    listing.byFolded.emplace(FoldedName(held), held);
    path /= held;
  }
  return path;
}

}  // namespace avimor::platform
