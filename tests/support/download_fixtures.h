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

// The archive programs people make downloads with, each writing names as it does by itself.
enum class ArchiveTool {
  SevenZip,          // 7z a -t7z: names in UTF-16
  SevenZipZip,       // 7z a -tzip: a name that is not ASCII in UTF-8, with the UTF-8 flag
  InfoZip,           // zip -r: the file system's bytes, made by Unix, no flag
  PythonZipfile,     // zipfile: UTF-8 with the flag
  PythonZipfileDos,  // zipfile writing as a Windows program did: OEM code page 437, made by MS-DOS
  Bsdtar,            // bsdtar -c: pax, names in UTF-8
  BsdtarZip,         // bsdtar --format zip: UTF-8 with the flag
  BsdtarZip437,      // bsdtar --format zip, hdrcharset=CP437: code page 437, made by Unix, no flag
};

std::string ToolRowName(ArchiveTool tool);

// Writes `files` (UTF-8 names) as a download named `baseName` in `folder` with the tool, run with
// the locale C.UTF-8 as a user's desktop has; gives its path.
std::filesystem::path MakeToolDownload(const std::filesystem::path& folder, const std::string& baseName,
                                       ArchiveTool tool, const DownloadFiles& files);

// A RAR 5 archive with every entry stored, its names as given (nothing checked, so hostile names
// can be written too).
void WriteStoredRar5(const std::filesystem::path& archive, const DownloadFiles& files);

// Changes the uncompressed size that every header of the zip entry `name` declares.
void DeclareZipEntrySize(const std::filesystem::path& archive, const std::string& name, std::uint32_t size);

}  // namespace avimor::test
