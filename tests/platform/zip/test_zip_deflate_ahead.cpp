// Deflating on every core writes the same archive as deflating in turn: the same bytes, so the
// same entries, order, attributes, times, comment and data; and a file that cannot be read fails
// the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;

struct FileSpec {
  std::string name;  // relative, with backslashes; a trailing backslash makes a folder
  std::size_t size;
  enum Kind { Text, Noise, Repeats } kind;
  std::uint32_t attributes = 0;
};

// Appends pieces of the wanted kind until the size is reached or passed. One generator serves all
// files of a case, so the bytes of a file depend on the files listed before it as well as on the
// seed.
std::string Content(const FileSpec& spec, std::mt19937& random) {
  std::string data;
  data.reserve(spec.size);
  while (data.size() < spec.size) {
    switch (spec.kind) {
      case FileSpec::Text:
        data +=
            "needle" + std::to_string(random() % 1000) + "=gauge," + std::to_string(random() % 99) + "\r\n";
        break;
      case FileSpec::Noise:
        data += static_cast<char>(random());
        break;
      case FileSpec::Repeats:
        data += "vertex 0.25 0.50 1.00 normal 0 0 1 uv 0.5 0.5\r\n";
        break;
    }
  }
  // Cuts the last piece where it runs over: 400000 bytes of Repeats take 8511 lines of 47 bytes,
  // 400017 in all, and the last 17 go.
  data.resize(spec.size);
  return data;
}

struct ArchiveCase {
  std::string name;
  std::vector<FileSpec> files;
};

// The constructor builds the case's files below Aircraft, and Write archives them from that one
// tree, so both archives start from the same names, content, attributes and times.
class DeflateAheadTest : public testing::TestWithParam<ArchiveCase> {
 protected:
  DeflateAheadTest() {
    std::mt19937 random(11);
    for (const FileSpec& spec : GetParam().files) {
      const fs::path path = folder_ / "Aircraft" / WindowsToRelative(spec.name);
      if (spec.name.ends_with('\\')) {
        fs::create_directories(path);
      } else {
        test::WriteFile(path, Content(spec, random));
      }
      if (spec.attributes != 0) {
        EXPECT_TRUE(SetDosAttributes(path, spec.attributes));
      }
      // Comes after the content, as writing a file renews its time. Zip keeps DOS times in steps
      // of two seconds, so the base and the offset are both even: 900 bytes give 1000000000 +
      // 1800.
      EXPECT_TRUE(SetModified(path, 1000000000 + static_cast<std::time_t>(spec.size % 7919) * 2));
    }
  }

  static fs::path WindowsToRelative(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return fs::path(name);
  }

  // Returns void because ASSERT_TRUE needs it; a failed one leaves only this method, and the test
  // goes on to its comparison. The archived files have to stay in place until CloseZip returns, as
  // a file gone by then makes it throw.
  void Write(const fs::path& archive, bool parallel) {
    ZipArchive zip;
    zip.OpenZip(archive, ZipMode::New);
    if (parallel) {
      zip.DeflateInParallel();
    }
    for (const FileSpec& spec : GetParam().files) {
      std::string name = spec.name;
      // The backslash only marks a folder in the case list: "Cub\panel\" is added as "Cub\panel",
      // in the same form as a file's name.
      if (name.ends_with('\\')) {
        name.pop_back();
      }
      ASSERT_TRUE(zip.AddZipEntry(folder_ / "Aircraft", name)) << name;
    }
    zip.SetZipComment("Avimor mothballed aircraft archive.");
    zip.CloseZip();
  }

  test::TempDir folder_;
};

TEST_P(DeflateAheadTest, WritesTheSameArchiveAsDeflatingInTurn) {
  Write(folder_ / "serial.zip", false);
  Write(folder_ / "parallel.zip", true);
  const std::string serial = test::ReadFile(folder_ / "serial.zip");
  const std::string parallel = test::ReadFile(folder_ / "parallel.zip");
  // Two empty results would compare equal and prove nothing.
  ASSERT_FALSE(serial.empty());
  EXPECT_EQ(serial.size(), parallel.size());
  // Compared as a bool, since EXPECT_EQ would print both archives on a mismatch, which can be
  // megabytes of binary.
  EXPECT_TRUE(serial == parallel) << "the archives differ";

  // And it reads back: every file entry inflates to the file it was made from.
  ZipArchive zip;
  zip.OpenZip(folder_ / "parallel.zip", ZipMode::Existing);
  ASSERT_EQ(zip.ZipEntryCount(), static_cast<int>(GetParam().files.size()));
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    const ZipEntryInfo info = zip.ZipEntry(i);
    if (!info.isFolder) {
      // The entry's name comes back with backslashes and is turned into a host path; 64 MiB is
      // well above the largest file here, 8388609 bytes.
      EXPECT_EQ(zip.ReadZipEntry(i, 64 << 20),
                test::ReadFile(folder_ / "Aircraft" / WindowsToRelative(info.name)))
          << info.name;
    }
  }
  zip.Discard();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DeflateAheadTest,
    testing::Values(ArchiveCase{"OneSmallFile",
                                {{"Cub\\", 0, FileSpec::Text}, {"Cub\\aircraft.cfg", 900, FileSpec::Text}}},
                    ArchiveCase{"EmptyFilesAndFolders",
                                {{"Cub\\", 0, FileSpec::Text},
                                 {"Cub\\empty.txt", 0, FileSpec::Text},
                                 {"Cub\\panel\\", 0, FileSpec::Text},
                                 {"Cub\\panel\\panel.cfg", 1, FileSpec::Text}}},
                    ArchiveCase{"ManyFilesOfEveryKind",
                                {{"Cub\\", 0, FileSpec::Text},
                                 {"Cub\\aircraft.cfg", 8000, FileSpec::Text, kAttrReadOnly | kAttrArchive},
                                 {"Cub\\model\\", 0, FileSpec::Text, kAttrHidden},
                                 {"Cub\\model\\cub.mdl", 700000, FileSpec::Repeats},
                                 {"Cub\\sound\\", 0, FileSpec::Text},
                                 {"Cub\\sound\\engine.wav", 1500000, FileSpec::Noise},
                                 {"Cub\\sound\\wind.wav", 300000, FileSpec::Noise, kAttrSystem},
                                 {"Cub\\texture\\", 0, FileSpec::Text},
                                 {"Cub\\texture\\a.bmp", 400000, FileSpec::Repeats},
                                 {"Cub\\texture\\b.bmp", 400001, FileSpec::Text},
                                 {"Cub\\texture\\c.bmp", 65536, FileSpec::Noise},
                                 {"Cub\\texture\\d.bmp", 262144, FileSpec::Text}}},
                    // Beyond what is deflated ahead: left to libzip, among files that are not.
                    ArchiveCase{"AFileTooLargeToHold",
                                {{"Cub\\", 0, FileSpec::Text},
                                 {"Cub\\a.cfg", 5000, FileSpec::Text},
                                 {"Cub\\big.bmp", (8 << 20) + 1, FileSpec::Repeats},
                                 {"Cub\\z.cfg", 5000, FileSpec::Text}}}),
    [](const testing::TestParamInfo<ArchiveCase>& info) { return info.param.name; });

TEST(DeflateAheadFailureTest, AFileGoneBeforeTheWritingIsNamedAsWithoutIt) {
  test::TempDir folder;
  for (const char* name : {"a.cfg", "gone.cfg", "z.cfg"}) {
    test::WriteFile(folder / "Cub" / name, std::string(50000, 'x'));
  }
  std::vector<std::string> messages;
  for (const bool parallel : {false, true}) {
    ZipArchive zip;
    const fs::path archive = folder / (parallel ? "parallel.zip" : "serial.zip");
    zip.OpenZip(archive, ZipMode::New);
    if (parallel) {
      zip.DeflateInParallel();
    }
    for (const char* name : {"Cub", "Cub\\a.cfg", "Cub\\gone.cfg", "Cub\\z.cfg"}) {
      ASSERT_TRUE(zip.AddZipEntry(folder.path(), name));
    }
    // All four entries were accepted while the file was there, so the failure has to come out of
    // CloseZip.
    fs::rename(folder / "Cub" / "gone.cfg", folder / "kept.cfg");
    try {
      zip.CloseZip();
      // Reached only when CloseZip does not throw; no message is stored then, and the size check
      // after the loop stops the test before it reads a missing one.
      ADD_FAILURE() << "written";
    } catch (const ZipError& error) {
      EXPECT_EQ(error.File(), folder / "Cub" / "gone.cfg");
      std::string text = error.what();
      // The two rounds write to different paths, so the path is replaced to make the messages
      // comparable. It has to be in the text: replace throws when find gives npos.
      text.replace(text.find(archive.string()), archive.string().size(), "ARCHIVE");
      messages.push_back(text);
    }
    EXPECT_FALSE(zip.IsOpen());
    EXPECT_FALSE(fs::exists(archive));
    // Puts the file back so that the second round starts from the same folder.
    fs::rename(folder / "kept.cfg", folder / "Cub" / "gone.cfg");
  }
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], messages[1]);
}

}  // namespace
}  // namespace avimor::platform
