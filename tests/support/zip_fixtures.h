// Archives made by other zip writers, and crafted ones, for tests of the zip kit and its callers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace avimor::test {

// One entry of an archive written byte by byte (see WriteCraftedZip): stored, with the name flagged
// UTF-8 when it is not ASCII, made by MS-DOS, unless the setters say otherwise.
struct CraftedEntry {
  explicit CraftedEntry(std::string entryName, std::string entryData = {})
      : name(std::move(entryName)), data(std::move(entryData)) {}

  CraftedEntry& Deflate() { return deflate = true, *this; }
  // The name in the OEM code page, without the UTF-8 flag.
  CraftedEntry& Cp437() { return cp437 = true, *this; }
  CraftedEntry& Attributes(std::uint32_t external, int system = 0) {
    return externalAttributes = external, madeBy = system, *this;
  }
  // A compression method to claim, whatever the data is.
  CraftedEntry& Method(int number) { return method = number, *this; }
  // An uncompressed size to claim (Zip64 fields above 4 GiB).
  CraftedEntry& DeclaredSize(std::uint64_t size) { return declaredSize = size, *this; }
  // One byte of the stored data changed after its CRC was taken.
  CraftedEntry& FlipDataByte() { return flipDataByte = true, *this; }

  std::string name;
  std::string data;
  bool deflate = false;
  bool cp437 = false;
  std::uint32_t externalAttributes = 0;
  int madeBy = 0;
  std::optional<int> method;
  std::optional<std::uint64_t> declaredSize;
  bool flipDataByte = false;
};

// Writes an archive exactly as the entries say (Python's struct and zlib), so that names, flags,
// methods and sizes can be ones no ordinary writer produces.
void WriteCraftedZip(const std::filesystem::path& archive, const std::vector<CraftedEntry>& entries);

// Writes `folder` (relative to `root`) and everything in it with Python's zipfile, deflated.
void WritePythonZip(const std::filesystem::path& archive, const std::filesystem::path& root,
                    const std::string& folder);

// An entry as Python's zipfile reads it.
struct PythonEntry {
  std::string name;
  std::uint64_t size = 0;
  std::uint32_t externalAttributes = 0;
  int createSystem = 0;
  int flagBits = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
struct PythonArchive {
  std::string comment;
  bool crcsGood = false;  // zipfile's testzip found nothing wrong
  std::vector<PythonEntry> entries;
};
PythonArchive ReadWithPython(const std::filesystem::path& archive);

}  // namespace avimor::test
