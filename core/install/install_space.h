// Whether a download fits on the disks it is installed onto, found before anything of it is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/install/download_contents.h"
#include "platform/files/disk_space.h"

namespace avimor {

// What Install leaves free on a disk beyond what it writes, so that the simulator and everything
// else on that disk can still write.
inline constexpr std::uint64_t kInstallSpareBytes = std::uint64_t{64} << 20;
// What each entry takes beyond its bytes: the block its last bytes round up to, or a folder's own.
inline constexpr std::uint64_t kEntryOverheadBytes = 4096;

// The bytes the download declares for the aircraft wanted (by index into `contents.aircraft`) and
// its gauges, each entry with kEntryOverheadBytes more.
std::uint64_t DeclaredBytes(const DownloadContents& contents, const std::vector<bool>& wanted);

struct SpaceNeed {
  std::filesystem::path hostFolder;  // an existing folder written into
  std::string shownFolder;           // the same in Windows form, for the message
  std::uint64_t bytes = 0;
};

using DiskSpaceLookup = std::function<std::optional<platform::DiskSpace>(const std::filesystem::path&)>;

// Why installing `download` cannot go ahead for want of space: the needs on one disk are added up,
// and the disk must have them and kInstallSpareBytes free. Empty when every disk has room, or when
// a disk cannot be looked at (writing there then fails and says so).
std::string WhyNoRoom(const std::filesystem::path& download, const std::vector<SpaceNeed>& needs,
                      const DiskSpaceLookup& lookup = platform::DiskSpaceOf);

}  // namespace avimor
