#include "core/parking/deletable_tree.h"

#include <vector>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

std::optional<std::string> Problem(const fs::path& base, const std::string& name) {
  switch (platform::WhatBlocksRemoval(HostPath(base, name))) {
    case platform::RemovalBlock::kNone:
      return std::nullopt;
    case platform::RemovalBlock::kMissing:
      return name + " went away while Mothball was looking at the folder.";
    case platform::RemovalBlock::kReadOnly:
      return name +
             " is read-only, so Mothball could not delete it after packing the folder: clear its read-only "
             "attribute, then mothball again.";
    case platform::RemovalBlock::kFolderForbids:
      return name +
             " cannot be deleted: the folder holding it does not allow it (its permissions, or a disk "
             "that is read-only).";
    case platform::RemovalBlock::kMountPoint:
      return name + " has another disk mounted on it, so Mothball could not delete it.";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DeletionProblem(const fs::path& base, std::string_view folder,
                                           const FolderRecord& record) {
  // The files go first, in the order DelTree deletes them, then the folders.
  for (const std::vector<std::string>* names : {&record.files, &record.folders}) {
    for (const std::string& name : *names) {
      if (auto problem = Problem(base, name)) {
        return problem;
      }
    }
  }
  return Problem(base, std::string(folder));
}

}  // namespace avimor
