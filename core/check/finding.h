// What the aircraft check reports: one finding for each thing that would trouble the simulator or
// Avimor, with the aircraft it concerns and what to do about it.
#pragma once

#include <string>
#include <string_view>

namespace avimor {

enum class FindingKind {
  kSameTitle,             // one title in two aircraft folders
  kMissingPanelFolder,    // a panel alias naming a folder that does not exist
  kNoConfig,              // an aircraft folder without aircraft.cfg
  kUnreadableConfig,      // an aircraft.cfg that cannot be read
  kNoTitle,               // an aircraft.cfg without a title
  kDamagedArchive,        // an archive that cannot be opened or fails its CRC check
  kArchiveWithoutConfig,  // an archive without its aircraft's configuration entry
  kCapitalsOnly,          // two names in one folder that differ only in capitals
  kReadOnlyFile,          // a read-only file that would stop a Mothball
  kSymbolicLink,          // a link where Mothball needs real files and folders
  kUnfinishedWork,        // what a Mothball or Roll Out cut short left behind
  kFltsimGap,             // [fltsim.N] sections after a missing number, which the simulator never reads
  kFltsimNumberTwice,     // two [fltsim.N] sections with one number
  kMissingTextureFolder,  // a texture= naming a texture.X folder that does not exist
  kMissingModelFolder,    // a model= naming a model.X folder that does not exist
};

// The kind as avimor-cli prints it: one word, such as "same-title".
std::string_view FindingKindName(FindingKind kind);
// The kind as the check report shows it, such as "Same title in two folders".
std::string_view FindingKindCaption(FindingKind kind);

struct Finding {
  FindingKind kind;
  std::string aircraft;  // the folder, archive or title concerned
  std::string advice;    // what to do, in a sentence

  bool operator==(const Finding&) const = default;
};

}  // namespace avimor
