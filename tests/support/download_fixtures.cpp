#include "tests/support/download_fixtures.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/zip/zip.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

// Writes the files into a tree under `root`.
void WriteTree(const fs::path& root, const DownloadFiles& files) {
  fs::create_directories(root);
  for (const auto& [name, bytes] : files) {
    if (name.ends_with('/')) {
      fs::create_directories(root / name);
    } else {
      WriteFile(root / name, bytes);
    }
  }
}

std::string WindowsForm(std::string name) {
  while (name.ends_with('/')) {
    name.pop_back();
  }
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

void WriteZip(const fs::path& archive, const fs::path& tree, const DownloadFiles& files) {
  platform::ZipArchive zip;
  zip.OpenZip(archive, platform::ZipMode::New);
  std::set<std::string> added;
  for (const auto& [name, bytes] : files) {
    // The folders along the way first, as zip tools store them.
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
      const std::string folder = WindowsForm(name.substr(0, slash));
      if (added.insert(folder).second) {
        EXPECT_TRUE(zip.AddZipEntry(tree, folder)) << folder;
      }
    }
    if (const std::string entry = WindowsForm(name); added.insert(entry).second) {
      EXPECT_TRUE(zip.AddZipEntry(tree, entry)) << entry;
    }
  }
  zip.CloseZip();
}

void Write7z(const fs::path& archive, const fs::path& tree) {
  std::vector<std::string> argv = {"7z", "a", "-t7z", "-bd", "-y", archive.string()};
  for (const fs::directory_entry& top : fs::directory_iterator(tree)) {
    argv.push_back(top.path().filename().string());
  }
  const RunResult result = RunProgram(argv, {}, tree);
  ASSERT_EQ(result.status, 0) << result.out << result.err;
}

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// RAR 5 numbers: seven bits a byte, low first, the high bit set while more follow.
std::string Vint(std::uint64_t value) {
  std::string bytes;
  do {
    bytes += static_cast<char>((value & 0x7F) | (value > 0x7F ? 0x80 : 0));
    value >>= 7;
  } while (value != 0);
  return bytes;
}

std::string Le32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) {
    bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// A block: CRC32 of what follows it, the header size, then the header from its type on.
std::string Rar5Block(const std::string& header) {
  const std::string sized = Vint(header.size()) + header;
  return Le32(Crc32(sized)) + sized;
}

}  // namespace

std::string FormatName(DownloadFormat format) {
  switch (format) {
    case DownloadFormat::Zip:
      return "zip";
    case DownloadFormat::SevenZip:
      return "7z";
    case DownloadFormat::Rar5:
      return "rar";
    case DownloadFormat::Folder:
      return "folder";
  }
  return {};
}

std::string FormatRowName(DownloadFormat format) {
  return format == DownloadFormat::SevenZip ? "SevenZip" : FormatName(format);
}

void WriteStoredRar5(const fs::path& archive, const DownloadFiles& files) {
  constexpr std::uint64_t kHeaderMain = 1, kHeaderFile = 2, kHeaderEnd = 5;
  constexpr std::uint64_t kHasData = 0x0002;
  constexpr std::uint64_t kFileIsFolder = 0x0001, kFileHasCrc = 0x0004;
  constexpr std::uint64_t kAttrDirectory = 0x10, kAttrArchive = 0x20;
  std::string bytes("Rar!\x1A\x07\x01\x00", 8);
  bytes += Rar5Block(Vint(kHeaderMain) + Vint(0) + Vint(0));
  for (const auto& [stored, data] : files) {
    const bool folder = stored.ends_with('/');
    const std::string name = folder ? stored.substr(0, stored.size() - 1) : stored;
    // Folders too carry a data area, an empty one.
    std::string header = Vint(kHeaderFile) + Vint(kHasData) + Vint(folder ? 0 : data.size());
    header += Vint(folder ? kFileIsFolder : kFileHasCrc) + Vint(folder ? 0 : data.size()) +
              Vint(folder ? kAttrDirectory : kAttrArchive);
    if (!folder) {
      header += Le32(Crc32(data));
    }
    header += Vint(0) /* stored, version 0 */ + Vint(0) /* Windows */ + Vint(name.size()) + name;
    bytes += Rar5Block(header) + (folder ? std::string() : data);
  }
  bytes += Rar5Block(Vint(kHeaderEnd) + Vint(0) + Vint(0));
  WriteFile(archive, bytes);
}

fs::path MakeDownload(const fs::path& folder, const std::string& baseName, DownloadFormat format,
                      const DownloadFiles& files) {
  const fs::path tree = folder / (".tree-" + baseName + "-" + FormatName(format));
  if (format == DownloadFormat::Folder) {
    WriteTree(folder / baseName, files);
    return folder / baseName;
  }
  const fs::path archive = folder / (baseName + "." + FormatName(format));
  if (format == DownloadFormat::Rar5) {
    WriteStoredRar5(archive, files);
    return archive;
  }
  WriteTree(tree, files);
  if (format == DownloadFormat::Zip) {
    WriteZip(archive, tree, files);
  } else {
    Write7z(archive, tree);
  }
  fs::remove_all(tree);
  return archive;
}

std::string ToolRowName(ArchiveTool tool) {
  switch (tool) {
    case ArchiveTool::SevenZip:
      return "SevenZip";
    case ArchiveTool::SevenZipZip:
      return "SevenZipZip";
    case ArchiveTool::InfoZip:
      return "InfoZip";
    case ArchiveTool::PythonZipfile:
      return "PythonZipfile";
    case ArchiveTool::PythonZipfileDos:
      return "PythonZipfileDos437";
    case ArchiveTool::Bsdtar:
      return "Bsdtar";
    case ArchiveTool::BsdtarZip:
      return "BsdtarZip";
    case ArchiveTool::BsdtarZip437:
      return "BsdtarZip437";
  }
  return {};
}

fs::path MakeToolDownload(const fs::path& folder, const std::string& baseName, ArchiveTool tool,
                          const DownloadFiles& files) {
  const fs::path tree = folder / (".tree-" + baseName + "-" + ToolRowName(tool));
  WriteTree(tree, files);
  const bool tar = tool == ArchiveTool::Bsdtar;
  const fs::path archive = fs::absolute(folder / (baseName + (tool == ArchiveTool::SevenZip ? ".7z"
                                                              : tar                         ? ".tar"
                                                                                            : ".zip")));
  std::vector<std::string> tops;
  for (const fs::directory_entry& top : fs::directory_iterator(tree)) {
    tops.push_back(top.path().filename().string());
  }
  // zipfile stores what it is given; the Windows way is a name in code page 437, made by MS-DOS.
  static constexpr char kPython[] = R"(
import os, sys, zipfile
dos = sys.argv[1] == 'dos'
class Entry(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return (self.filename.encode('cp437'), self.flag_bits) if dos else super()._encodeFilenameFlags()
with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:
    for top in sys.argv[3:]:
        for folder, subfolders, names in os.walk(top):
            for name in sorted(names):
                path = os.path.join(folder, name)
                entry = Entry.from_file(path)
                if dos:
                    entry.create_system = 0
                with open(path, 'rb') as data:
                    z.writestr(entry, data.read())
)";
  std::vector<std::string> argv;
  switch (tool) {
    case ArchiveTool::SevenZip:
    case ArchiveTool::SevenZipZip:
      argv = {"7z", "a", tool == ArchiveTool::SevenZip ? "-t7z" : "-tzip", "-bd", "-y", archive.string()};
      break;
    case ArchiveTool::InfoZip:
      argv = {"zip", "-qr", archive.string()};
      break;
    case ArchiveTool::PythonZipfile:
    case ArchiveTool::PythonZipfileDos:
      argv = {"python3", "-c", kPython, tool == ArchiveTool::PythonZipfileDos ? "dos" : "utf8",
              archive.string()};
      break;
    case ArchiveTool::Bsdtar:
      argv = {"bsdtar", "-cf", archive.string()};
      break;
    case ArchiveTool::BsdtarZip:
    case ArchiveTool::BsdtarZip437:
      argv = {"bsdtar", "--format", "zip", "-cf", archive.string()};
      if (tool == ArchiveTool::BsdtarZip437) {
        argv.insert(argv.begin() + 1, {"--options", "zip:hdrcharset=CP437"});
      }
      break;
  }
  argv.insert(argv.end(), tops.begin(), tops.end());
  const RunResult result = RunProgram(argv, {{"LC_ALL", "C.UTF-8"}}, tree);
  EXPECT_EQ(result.status, 0) << ToolRowName(tool) << ": " << result.out << result.err;
  fs::remove_all(tree);
  return archive;
}

void DeclareZipEntrySize(const fs::path& archive, const std::string& name, std::uint32_t size) {
  std::string bytes = ReadFile(archive);
  const std::string sizeBytes = Le32(size);
  // Local headers keep the size at offset 22 and the name at 30; central ones at 24 and 46.
  for (const auto& [signature, sizeAt, nameAt] :
       {std::tuple{std::string("PK\x03\x04", 4), 22, 30}, std::tuple{std::string("PK\x01\x02", 4), 24, 46}}) {
    for (std::size_t at = bytes.find(signature); at != std::string::npos;
         at = bytes.find(signature, at + 1)) {
      if (bytes.compare(at + nameAt, name.size(), name) == 0) {
        bytes.replace(at + sizeAt, 4, sizeBytes);
      }
    }
  }
  WriteFile(archive, bytes);
}

}  // namespace avimor::test
