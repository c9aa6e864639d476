#include "core/parking/folder_claim.h"

#include <cstring>

#include "core/text_compare.h"
#include "platform/files/folder_names.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kOwnerFilePrefix = ".avimor-owner.";

}  // namespace

fs::path FolderOwnerFile(const fs::path& aircraftFolder, std::string_view folder) {
  return aircraftFolder / (std::string(kOwnerFilePrefix) + ToLowerAscii(folder));
}

FolderClaim::FolderClaim(const fs::path& aircraftFolder, std::string_view folder, std::string_view work)
    : aircraftFolder_(aircraftFolder),
      folder_(folder),
      owner_(FolderOwnerFile(aircraftFolder, folder), folder_, work) {}

std::string FolderClaim::Refusal(std::string_view outcome) const {
  switch (owner_.GetState()) {
    case WorkOwner::State::kOwned:
      return {};
    case WorkOwner::State::kBusy:
      return "Another Avimor " +
             (owner_.OtherWork().empty() ? std::string() : "is " + owner_.OtherWork() + " and ") +
             "holds the aircraft folder " + folder_ + " until it is done. " + std::string(outcome);
    case WorkOwner::State::kUnavailable:
      break;
  }
  return "Unable to work in the aircraft folder " + aircraftFolder_.string() + ": " +
         std::strerror(owner_.Error()) + ". " + std::string(outcome);
}

void RemoveAbandonedFolderClaims(const fs::path& aircraftFolder) {
  const auto entries = platform::ListFolderNames(aircraftFolder);
  if (!entries) {
    return;
  }
  for (const platform::NamedEntry& entry : *entries) {
    if (entry.kind == platform::EntryKind::File && entry.name.starts_with(kOwnerFilePrefix)) {
      WorkOwner::RemoveAbandoned(aircraftFolder / entry.name);
    }
  }
}

}  // namespace avimor
