// The available list: the titles of the aircraft folders of the current simulator, and the way
// back from a list entry to the folder it came from.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/aircraft_list.h"
#include "core/workspace.h"

namespace avimor {

// The CSL library folder, recognised by this exact name (a folder named "csl" is an aircraft).
inline constexpr std::string_view kCslFolderName = "CSL";

// The entry text of a title of a folder with several aircraft in the multiple-aircraft display:
// "!M" + the folder's number among this scan's multi-aircraft folders + "->" + the title.
std::string MultiAircraftEntry(int folderNumber, std::string_view title);

// The parts of an entry's multiple-aircraft prefix: the folder's number, as written, and the title.
struct MultiPrefix {
  std::string_view number;
  std::string_view title;
};
// Those parts of an entry with the multiple-aircraft display on; nothing when it is off or the
// entry has no "!M<digits>->" in front.
std::optional<MultiPrefix> SplitMultiPrefix(std::string_view entry, bool showMultiple);

// The title an available entry stands for: with the multiple-aircraft display on, the text after
// a leading "!M<digits>->"; otherwise, or without such a prefix, the entry itself.
std::string StripMultiPrefix(std::string_view entry, bool showMultiple);

// Empties `available` and adds the titles of every aircraft folder of each of m_Cur's aircraft
// roots in turn (the main one first), in the order the file system lists them. A folder's titles
// come from its "aircraft.cfg", or its "aircraft.csl" when it has none; a folder with neither adds
// nothing. Meeting the "CSL" folder sets m_CslFound; its titles are listed only when m_ShowCsl is
// set. A symbolic link to a folder is listed as the folder it points to (Mothball refuses to pack
// it). Reads no panel values into the workspace; a root that cannot be read adds nothing.
//
// The folders' files are read while each root is listed, on up to `threads` threads (0: as many
// as ParallelReads::DefaultThreads gives); the list is the same as one thread reading them in
// turn makes, and a read that fails throws as that thread's would, with the list left empty.
void ScanAvailableAcft(Workspace& workspace, AircraftList& available, unsigned threads = 0);

// Reads each aircraft folder of one aircraft root in listing order, the "CSL" folder too, as the
// scan reads it, and hands `visit` the folder's name, its titles and their panel values; a folder
// with no configuration file is passed over. Stops when `visit` returns false.
void ForEachAircraftFolderIn(
    const Workspace& workspace, const std::string& root,
    const std::function<bool(const std::string& folder, const std::vector<std::string>& titles,
                             const std::vector<std::string>& panelLines)>& visit);

// The name of the first aircraft folder, in listing order, of one aircraft root whose
// configuration file holds `title` exactly (capitals count), searching the "CSL" folder too. Sets
// m_FolderTitleCount, m_SelTitleIndex (the first equal title's position), m_PanelLines (that
// file's panel values) and m_AircraftRoot. Nothing, with the lookup fields untouched, when no
// folder of the root holds the title.
std::optional<std::string> FindAcftFolderIn(Workspace& workspace, const std::string& root,
                                            std::string_view title);

// The same in the first of m_Cur's aircraft roots, in order, that holds the title.
std::optional<std::string> FindAcftFolder(Workspace& workspace, std::string_view title);

}  // namespace avimor
