// Downloads in every format Avimor installs from, made by the tests themselves: zip through the
// zip kit, 7z through the 7z tool, RAR 5 written byte by byte (stored), and plain folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace avimor::test {

// A download's contents: name ("/" between parts) and bytes; a name ending with "/" is a folder.
using DownloadFiles = std::vector<std::pair<std::string, std::string>>;

enum class DownloadFormat { Zip, SevenZip, Rar5, Folder };

// The format's extension ("folder" for a folder), and a name for test rows ("SevenZip" for 7z).
std::string FormatName(DownloadFormat format);
std::string FormatRowName(DownloadFormat format);

// Writes `files` as a download named `baseName` plus the format's extension in `folder`; gives its
// path.
std::filesystem::path MakeDownload(const std::filesystem::path& folder, const std::string& baseName,
                                   DownloadFormat format, const DownloadFiles& files);

// A RAR 5 archive with every entry stored, its names as given (nothing checked, so hostile names
// can be written too).
void WriteStoredRar5(const std::filesystem::path& archive, const DownloadFiles& files);

// Changes the uncompressed size that every header of the zip entry `name` declares.
void DeclareZipEntrySize(const std::filesystem::path& archive, const std::string& name, std::uint32_t size);

}  // namespace avimor::test
