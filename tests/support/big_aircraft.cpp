/*
 * Builds one large aircraft with repeatable contents, snapshots it, and measures every later state
 * of its folder and archive against that snapshot. The constructor fills whole_ once and the other
 * methods only read it. The archive is read into the same TreeSnapshot form as the folder, so both
 * sides compare with plain equality. The resets run avimor-cli only when the side they need is not
 * intact.
 */
#include "tests/support/big_aircraft.h"

#include <algorithm>
#include <optional>
#include <random>

#include "core/parking/folder_tree.h"
#include "platform/zip/zip.h"
#include "tests/support/aircraft_fixtures.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

// What the archive would unpack Big to, read in memory (every file's CRC checked); empty when it
// is missing, and empty with a test failure when it is damaged.
TreeSnapshot Unpacked(const fs::path& archive) {
  std::error_code error;
  if (!fs::exists(archive, error)) {
    return {};
  }
  constexpr std::string_view kTop = "Big\\";
  TreeSnapshot tree;
  platform::ZipArchive zip;
  try {
    zip.OpenZip(archive, platform::ZipMode::Existing);
    for (int i = 0; i < zip.ZipEntryCount(); ++i) {
      const platform::ZipEntryInfo info = zip.ZipEntry(i);
      if (!info.name.starts_with(kTop)) {
        return {};
      }
      // Keys must have the form they have in whole_: "Big\part0\f3" becomes "part0/f3".
      std::string name = info.name.substr(kTop.size());
      std::replace(name.begin(), name.end(), '\\', '/');
      TreeItem item;
      item.folder = info.isFolder;
      if (!info.isFolder) {
        const std::optional<std::string> bytes = zip.ReadZipEntry(i, info.size + 1);
        if (!bytes) {
          return {};
        }
        item.bytes = *bytes;
        // DOS times in a zip advance in steps of two seconds, so an odd second is rounded down:
        // 1700000001 becomes 1700000000.
        item.modified = info.modified / 2 * 2;
        item.readOnly = (info.attributes & platform::kAttrReadOnly) != 0;
      }
      tree[name] = item;
    }
    zip.Discard();
  } catch (const std::exception& failure) {
    ADD_FAILURE() << "archive under its final name is damaged: " << failure.what();
    return {};
  }
  return tree;
}

}  // namespace

BigAircraftTest::BigAircraftTest(const BigAircraftShape& shape) {
  MakePrefix(dir_ / "prefix",
             Win64SystemReg("[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight "
                            "Simulator\\\\8.0] 1700000000\n\"EXE Path\"=\"C:\\\\Sim\"\n"));
  fs::create_directories(dir_ / "work");
  MakeAircraftFolder(Aircraft(), "Big", {kBigTitle});
  // The fixed seed gives the same bytes on every run.
  std::mt19937 random(7);
  for (int folder = 0; folder < shape.folders; ++folder) {
    for (int file = 0; file < shape.filesPerFolder; ++file) {
      // With the default shape the sizes run from 20000 bytes for f0 to 20000 + 997 * 29 = 48913
      // for f29.
      std::string bytes(shape.firstFileSize + shape.sizeStep * static_cast<std::size_t>(file), '\0');
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Every third byte is random and the rest repeat one letter, so the data compresses, but
        // only partly.
        bytes[i] = static_cast<char>(i % 3 == 0 ? random() : 'a' + file % 7);
      }
      WriteFile(Aircraft() / "Big" / ("part" + std::to_string(folder)) / ("f" + std::to_string(file)), bytes);
    }
  }
  // No file path implies this folder, so an archive matches only if it has an entry for the folder
  // itself.
  fs::create_directories(Aircraft() / "Big" / "empty");
  whole_ = Snapshot(Aircraft() / "Big");
}

bool BigAircraftTest::FolderIsWhole() const {
  return Snapshot(Aircraft() / "Big") == whole_;
}

bool BigAircraftTest::ArchiveIsComplete() const {
  return Unpacked(Archive()) == whole_;
}

std::size_t BigAircraftTest::FilesLost() const {
  const TreeSnapshot folder = Snapshot(Aircraft() / "Big");
  const TreeSnapshot archived = Unpacked(Archive());
  std::size_t lost = 0;
  for (const auto& [name, item] : whole_) {
    const auto inFolder = folder.find(name);
    const auto inArchive = archived.find(name);
    // An item is lost only when both sides lack it or hold it changed; a half-written file in the
    // folder does not count while the archive has it right. Items absent from whole_ are ignored.
    if ((inFolder == folder.end() || inFolder->second != item) &&
        (inArchive == archived.end() || inArchive->second != item)) {
      ++lost;
    }
  }
  return lost;
}

void BigAircraftTest::ResetToInstalled() {
  if (!FolderIsWhole()) {
    ASSERT_EQ(Cli({"rollout", kBigTitle}).status, 0);
  }
  std::error_code error;
  // The archive may be the only full copy until the folder is whole or rollout has succeeded, so
  // it goes last.
  fs::remove(Archive(), error);
  ASSERT_TRUE(FolderIsWhole());
}

void BigAircraftTest::ResetToMothballed() {
  if (!ArchiveIsComplete()) {
    ASSERT_EQ(Cli({"mothball", kBigTitle}).status, 0);
  }
  ASSERT_TRUE(RemoveOwnTree(Aircraft() / "Big"));
  ASSERT_TRUE(ArchiveIsComplete());
}

}  // namespace avimor::test
