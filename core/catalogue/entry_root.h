// Which aircraft root an available entry stands for. The list holds only the entries' texts, so
// the scan's order tells equal entries apart: roots in order, folders in listing order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/lists/aircraft_list.h"
#include "core/workspace.h"

namespace avimor {

// The aircraft root of the entry `index` of the available list. For a simulator with one root,
// that root, without reading anything. Otherwise, for an entry with a multiple-aircraft prefix,
// the root of the folder the scan gave that number; for any other entry, the root of the k-th
// listed folder whose titles give that entry, k being the number of equal entries before it in
// the list. Nothing when the roots hold fewer such folders (the list is older than the folders).
std::optional<std::string> EntryRoot(const Workspace& workspace, const AircraftList& available, int index);

// FindAcftFolderIn `root` when one is given and holds the title; else FindAcftFolder in every root.
std::optional<std::string> FindAcftFolderAt(Workspace& workspace, const std::optional<std::string>& root,
                                            std::string_view title);

// The folder of the entry `index` of the available list, in its own root (EntryRoot). Nothing when
// the entry's root is not known or holds the title no more: the aircraft of another root is never
// taken for it.
std::optional<std::string> FindEntryFolder(Workspace& workspace, const AircraftList& available, int index);

}  // namespace avimor
