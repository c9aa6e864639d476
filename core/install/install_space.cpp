#include "core/install/install_space.h"

#include <map>

#include "core/sizes/aircraft_sizes.h"

namespace avimor {

std::uint64_t DeclaredBytes(const DownloadContents& contents, const std::vector<bool>& wanted) {
  std::uint64_t bytes = 0;
  for (const auto& [stored, place] : contents.places) {
    if (place.kind == EntryPlace::Gauge || (place.index < wanted.size() && wanted[place.index])) {
      bytes += place.size + kEntryOverheadBytes;
    }
  }
  return bytes;
}

std::string WhyNoRoom(const std::filesystem::path& download, const std::vector<SpaceNeed>& needs,
                      const DiskSpaceLookup& lookup) {
  struct OnDisk {
    std::uint64_t free = 0;
    std::uint64_t needed = 0;
    std::string shown;  // the first folder written on it
  };
  std::map<std::uint64_t, OnDisk> disks;
  std::vector<std::uint64_t> order;
  for (const SpaceNeed& need : needs) {
    const std::optional<platform::DiskSpace> space = lookup(need.hostFolder);
    if (!space) {
      continue;
    }
    const auto [disk, added] = disks.try_emplace(space->disk, OnDisk{space->freeBytes, 0, need.shownFolder});
    if (added) {
      order.push_back(space->disk);
    }
    disk->second.needed += need.bytes;
  }
  for (const std::uint64_t id : order) {
    const OnDisk& disk = disks[id];
    if (disk.free < disk.needed || disk.free - disk.needed < kInstallSpareBytes) {
      return "Installing " + download.filename().string() + " needs " + SizeText(disk.needed) +
             " on the disk of " + disk.shown + ", which has " + SizeText(disk.free) +
             " free; Install leaves " + SizeText(kInstallSpareBytes) +
             " of a disk free. Nothing has been installed.";
    }
  }
  return {};
}

}  // namespace avimor
