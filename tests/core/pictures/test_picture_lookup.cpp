/*
 * Checks how a picture is found from a base name without extension, by trying .bmp, .jpg, .gif and
 * .png in that order. The folder lookup extends the caller's path in place. The archive lookup
 * does the same with an entry name and also unpacks the match below the temporary folder, from
 * where DeleteUnpackedPicture later removes it with the folders that became empty. The archive
 * tests share one fixture, which writes Cessna.zip, runs the lookup and maps an entry name to its
 * unpacked file. Most cases are table rows that give the files present and the name expected
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/pictures/picture_lookup.h"
#include "platform/files/files.h"
#include "platform/image/image.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/zip_fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// What stands beside the aircraft under a name: a picture file, a folder or a FIFO.
enum class Kind { kFile, kFolder, kFifo };
// The kind defaults to a plain file, so a row can write just {"aircraft.png"} and name a kind only
// for folders and FIFOs.
struct Beside {
  std::string name;
  Kind kind = Kind::kFile;
};

struct FolderRow {
  std::string name;
  std::vector<Beside> beside;
  std::string basePath;  // looked up, below C:\Sim\Aircraft\ (the aircraft's folder is "Cessna")
  std::string found;     // the base path afterwards; empty when nothing is found
  friend void PrintTo(const FolderRow& row, std::ostream* out) { *out << row.name; }
};

// The workspace is a member, so each row starts with its own fresh drives and no picture is left
// over from another row.
class FindPictureFileTest : public testing::TestWithParam<FolderRow> {
 protected:
  test::CatalogueWorkspace w_;
};

// On success the path gains an extension, on failure it must come back unchanged. In
// JpegBeforePng, "C:\Sim\Aircraft\Cessna\aircraft" becomes the same path with ".jpg", although
// aircraft.png is there too.
TEST_P(FindPictureFileTest, TakesTheFirstExtensionInOrderThatOpens) {
  const fs::path folder = w_.AircraftHost() / "Cessna";
  fs::create_directories(folder);
  // Files are created in the order of the row. The rows about precedence list aircraft.png first,
  // so a lookup that simply took the oldest file would fail them.
  for (const Beside& beside : GetParam().beside) {
    const fs::path path = folder / beside.name;
    switch (beside.kind) {
      case Kind::kFile:
        test::WriteFile(path, "picture " + beside.name);
        break;
      case Kind::kFolder:
        fs::create_directories(path);
        break;
      case Kind::kFifo:
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A
        // lookup that opened it that way would hang the test instead of going on to aircraft.jpg.
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
    }
  }
  const std::string base = "C:\\Sim\\Aircraft\\" + GetParam().basePath;
  std::string path = base;
  const bool found = FindPictureFile(w_.drives, path);
  EXPECT_EQ(found, !GetParam().found.empty());
  // The result is the given base plus a lower-case extension, not the name on disk: AIRCRAFT.JPG
  // is reported as aircraft.jpg, and a request for CESSNA\aircraft keeps its capitals although the
  // folder is called Cessna.
  EXPECT_EQ(path, found ? "C:\\Sim\\Aircraft\\" + GetParam().found : base);
}

// The rows cover precedence, capitals, things that are no regular file, and misses. FolderGone
// looks in Piper while the test only makes Cessna, so there the folder itself is missing, not just
// the picture.
INSTANTIATE_TEST_SUITE_P(
    Folders, FindPictureFileTest,
    testing::Values(
        FolderRow{"JpegBeforePng",
                  {{"aircraft.png"}, {"aircraft.jpg"}},
                  "Cessna\\aircraft",
                  "Cessna\\aircraft.jpg"},
        FolderRow{"BitmapBeforeEveryOther",
                  {{"aircraft.png"}, {"aircraft.gif"}, {"aircraft.jpg"}, {"aircraft.bmp"}},
                  "Cessna\\aircraft",
                  "Cessna\\aircraft.bmp"},
        FolderRow{
            "GifBeforePng", {{"aircraft.png"}, {"aircraft.gif"}}, "Cessna\\aircraft", "Cessna\\aircraft.gif"},
        FolderRow{
            "UpperCaseNameEndsAsAppended", {{"AIRCRAFT.JPG"}}, "Cessna\\aircraft", "Cessna\\aircraft.jpg"},
        FolderRow{"FolderCaseAsGiven", {{"aircraft.png"}}, "CESSNA\\aircraft", "CESSNA\\aircraft.png"},
        FolderRow{"NumberedPictureOfAFolderWithSeveralTitles",
                  {{"aircraft.bmp"}, {"aircraft0.bmp"}, {"Aircraft1.Gif"}},
                  "Cessna\\aircraft1",
                  "Cessna\\aircraft1.gif"},
        FolderRow{"FolderByAPictureNameIsPassedOver",
                  {{"aircraft.bmp", Kind::kFolder}, {"aircraft.png"}},
                  "Cessna\\aircraft",
                  "Cessna\\aircraft.png"},
        FolderRow{"FifoIsPassedOverWithoutWaiting",
                  {{"aircraft.bmp", Kind::kFifo}, {"aircraft.jpg"}},
                  "Cessna\\aircraft",
                  "Cessna\\aircraft.jpg"},
        FolderRow{"OtherExtensionsAreNotTried",
                  {{"aircraft"}, {"aircraft.jpeg"}, {"aircraft.tif"}, {"aircraft.bmp.txt"}},
                  "Cessna\\aircraft",
                  ""},
        FolderRow{"NoPicture", {}, "Cessna\\aircraft", ""},
        FolderRow{"FolderGone", {{"aircraft.bmp"}}, "Piper\\aircraft", ""}),
    [](const testing::TestParamInfo<FolderRow>& row) { return row.param.name; });

// A picture of the same name lies in the root of C:, so this also shows that an unknown drive
// letter does not fall back to another drive.
TEST(FindPictureFile, PathOnADriveThatDoesNotExist) {
  test::CatalogueWorkspace w;
  test::WriteFile(w.drive_c() / "aircraft.bmp", "picture");
  std::string path = "Q:\\aircraft";
  EXPECT_FALSE(FindPictureFile(w.drives, path));
  EXPECT_EQ(path, "Q:\\aircraft");
}

// An archive Cessna.zip in C:\Archives\, its picture unpacked into C:\windows\TEMP.
class ArchivePictureTest : public testing::Test {
 protected:
  // The aircraft.cfg entry always comes first, so even a row without pictures gets a real archive
  // with something in it that must not be unpacked.
  void MakeArchive(const std::vector<test::CraftedEntry>& entries) {
    std::vector<test::CraftedEntry> all = {test::CraftedEntry("Cessna/aircraft.cfg", "[fltsim.0]\r\n")};
    all.insert(all.end(), entries.begin(), entries.end());
    test::WriteCraftedZip(w_.ArchiveHost() / "Cessna.zip", all);
  }

  // entry goes in as a base name and comes out with its extension when something is found. The zip
  // kit is shared through the workspace, so each lookup must leave it closed, whether or not it
  // found a picture.
  bool Find(std::string& entry) {
    const bool found = FindPictureInArchive(w_.workspace, kArchive, entry);
    EXPECT_FALSE(w_.zip.IsOpen());
    return found;
  }

  // Takes the entry name as the lookup returned it. Its capitals may differ from the stored name,
  // as with aircraft1.png for Aircraft1.PNG, so the mapping to a host path has to find the file
  // regardless of them.
  fs::path Unpacked(const std::string& entry) const {
    return w_.drives.ToHost(UnpackedPicturePath(w_.workspace, entry));
  }

  // The Windows form of the file that MakeArchive writes through the host path; the two must keep
  // naming the same archive.
  static constexpr char kArchive[] = "C:\\Archives\\Cessna.zip";
  test::CatalogueWorkspace w_;
};

struct ArchiveRow {
  std::string name;
  std::vector<std::string> entries;   // besides Cessna/aircraft.cfg
  std::string base;                   // the entry base name looked up
  std::string found;                  // the entry name afterwards; empty when nothing is found
  // Folders are listed as well as files, with forward slashes, so one picture unpacked from Cessna
  // gives two names: "Cessna" and "Cessna/aircraft.jpg".
  std::vector<std::string> unpacked;  // below the temporary folder afterwards
  friend void PrintTo(const ArchiveRow& row, std::ostream* out) { *out << row.name; }
};

class FindPictureInArchiveTest : public ArchivePictureTest, public testing::WithParamInterface<ArchiveRow> {};

// Besides the name returned, this compares everything below the temporary folder. That proves that
// the lookup stops at the first match: in JpegBeforeGifAndPng only the .jpg is unpacked, while the
// .gif, the .png and aircraft.cfg stay in the archive.
TEST_P(FindPictureInArchiveTest, UnpacksTheFirstExtensionInOrder) {
  std::vector<test::CraftedEntry> entries;
  for (const std::string& name : GetParam().entries) {
    entries.emplace_back(name, "picture " + name);
  }
  MakeArchive(entries);
  std::string entry = GetParam().base;
  EXPECT_EQ(Find(entry), !GetParam().found.empty());
  EXPECT_EQ(entry, GetParam().found.empty() ? GetParam().base : GetParam().found);
  EXPECT_EQ(test::FilesBelow(w_.TempHost()), GetParam().unpacked);
}

// Two names are in play for one picture: the file keeps the capitals stored in the archive, the
// returned entry is the base plus a lower-case extension. The base includes the folder, so a
// picture at the top of the archive or below Other does not match Cessna\aircraft1, nor does
// aircraft0.bmp stand in for aircraft1.
INSTANTIATE_TEST_SUITE_P(
    Archives, FindPictureInArchiveTest,
    testing::Values(ArchiveRow{"UpperCaseEntryUnpackedUnderItsStoredName",
                               {"Cessna/Aircraft1.PNG"},
                               "Cessna\\aircraft1",
                               "Cessna\\aircraft1.png",
                               {"Cessna", "Cessna/Aircraft1.PNG"}},
                    ArchiveRow{"JpegBeforeGifAndPng",
                               {"Cessna/aircraft.png", "Cessna/aircraft.gif", "Cessna/aircraft.jpg"},
                               "Cessna\\aircraft",
                               "Cessna\\aircraft.jpg",
                               {"Cessna", "Cessna/aircraft.jpg"}},
                    ArchiveRow{"BitmapFirst",
                               {"Cessna/aircraft.jpg", "Cessna/aircraft.bmp"},
                               "Cessna\\aircraft",
                               "Cessna\\aircraft.bmp",
                               {"Cessna", "Cessna/aircraft.bmp"}},
                    ArchiveRow{"OtherExtensionsAreNotTried",
                               {"Cessna/aircraft1", "Cessna/aircraft1.jpeg", "Cessna/aircraft1.tif"},
                               "Cessna\\aircraft1",
                               "",
                               {}},
                    ArchiveRow{"OnlyTheSelectedTitlesPicture",
                               {"Cessna/aircraft.bmp", "Cessna/aircraft0.bmp"},
                               "Cessna\\aircraft1",
                               "",
                               {}},
                    ArchiveRow{"OnlyInsideTheAircraftsFolder",
                               {"aircraft1.bmp", "Other/aircraft1.bmp"},
                               "Cessna\\aircraft1",
                               "",
                               {}}),
    [](const testing::TestParamInfo<ArchiveRow>& row) { return row.param.name; });

// An archive that does not exist is an ordinary miss: false, the entry unchanged, nothing unpacked
// and no exception. DamagedArchiveIsAZipKitFailure shows the other outcome.
TEST_F(ArchivePictureTest, NoArchiveHoldsTheTitle) {
  // The selection then looks in "<archive folder>.zip", which does not exist.
  std::string entry = "\\aircraft";
  EXPECT_FALSE(FindPictureInArchive(w_.workspace, "C:\\Archives\\.zip", entry));
  EXPECT_EQ(entry, "\\aircraft");
  EXPECT_TRUE(test::FilesBelow(w_.TempHost()).empty());
}

// The file starts with a zip entry's signature, but no archive follows. This throws, and the kit
// must be closed on that path too. The lookup is called directly because an exception would leave
// Find before its own check that the kit is closed.
TEST_F(ArchivePictureTest, DamagedArchiveIsAZipKitFailure) {
  test::WriteFile(w_.ArchiveHost() / "Cessna.zip", "PK\x03\x04 no archive after all");
  std::string entry = "Cessna\\aircraft";
  EXPECT_THROW(FindPictureInArchive(w_.workspace, kArchive, entry), platform::ZipError);
  EXPECT_FALSE(w_.zip.IsOpen());
  EXPECT_EQ(entry, "Cessna\\aircraft");
}

// A true result means that an entry of that name exists, not that a file was written. A caller
// must be ready for the unpacked path to be missing.
TEST_F(ArchivePictureTest, EntryThatCannotBeUnpackedIsFoundWithoutAFile) {
  MakeArchive({test::CraftedEntry("Cessna/aircraft.bmp", "picture").Method(6)});
  std::string entry = "Cessna\\aircraft";
  EXPECT_TRUE(Find(entry));
  EXPECT_EQ(entry, "Cessna\\aircraft.bmp");
  EXPECT_FALSE(fs::exists(Unpacked(entry)));
}

// An entry by the picture's name that is no picture file the decoder would read: it is found, and
// nothing at all is unpacked for it, so the temporary folder is left as it was (a folder entry
// would stay behind as a folder, and a huge entry would be written in full first).
struct NoPictureRow {
  std::string name;
  test::CraftedEntry entry;
  friend void PrintTo(const NoPictureRow& row, std::ostream* out) { *out << row.name; }
};

class NoPictureEntryTest : public ArchivePictureTest, public testing::WithParamInterface<NoPictureRow> {};

// Comparing with an empty list also rules out a leftover Cessna folder. The delete then returns
// false, as there is no file to remove, and must not create or remove anything either.
TEST_P(NoPictureEntryTest, IsFoundAndNothingIsUnpacked) {
  MakeArchive({GetParam().entry});
  std::string entry = "Cessna\\aircraft";
  EXPECT_TRUE(Find(entry));
  EXPECT_EQ(entry, "Cessna\\aircraft.bmp");
  EXPECT_EQ(test::FilesBelow(w_.TempHost()), std::vector<std::string>{});
  EXPECT_FALSE(DeleteUnpackedPicture(w_.workspace, entry));
  EXPECT_EQ(test::FilesBelow(w_.TempHost()), std::vector<std::string>{});
}

// The two size rows hold just the bytes "BM", so the refusal must come from the declared size
// alone. One is a single byte over the decoder's bound. The other is 3900 * 2^20 = 4,089,446,400
// bytes, which still fits an unsigned 32-bit field but not a signed one, hence the 64-bit constant
// before the shift.
INSTANTIATE_TEST_SUITE_P(
    Entries, NoPictureEntryTest,
    testing::Values(
        NoPictureRow{"FolderEntry", test::CraftedEntry("Cessna/aircraft.bmp/")},
        NoPictureRow{"FolderAttribute", test::CraftedEntry("Cessna/aircraft.bmp").Attributes(0x10)},
        NoPictureRow{
            "DeclaredPastTheDecodersBound",
            test::CraftedEntry("Cessna/aircraft.bmp", "BM").DeclaredSize(platform::kMaxPictureFileBytes + 1)},
        NoPictureRow{
            "DeclaredNearlyFourGigabytes",
            test::CraftedEntry("Cessna/aircraft.bmp", "BM").DeclaredSize(std::uint64_t{3900} << 20)}),
    [](const testing::TestParamInfo<NoPictureRow>& row) { return row.param.name; });

// The counterpart to the size rows above: 65,536 bytes, stored deflated, must come out whole.
// Without it a lookup that never unpacked anything would pass NoPictureEntryTest.
TEST_F(ArchivePictureTest, APictureWithinTheDecodersBoundIsUnpacked) {
  const std::string bytes(1 << 16, 'x');
  MakeArchive({test::CraftedEntry("Cessna/aircraft.bmp", bytes).Deflate()});
  std::string entry = "Cessna\\aircraft";
  ASSERT_TRUE(Find(entry));
  EXPECT_EQ(test::ReadFile(Unpacked(entry)), bytes);
}

// Unpacked, then deleted again after use: nothing of it stays in the temporary folder.
struct DeletionRow {
  std::string name;
  test::CraftedEntry entry;
  std::string base;
  std::vector<std::string> othersInTemp;  // files someone else keeps in the temporary folder
  friend void PrintTo(const DeletionRow& row, std::ostream* out) { *out << row.name; }
};

class DeleteUnpackedPictureTest : public ArchivePictureTest,
                                  public testing::WithParamInterface<DeletionRow> {};

// The others' files are written before the first listing and the picture is unpacked after it, so
// the two listings agree only if the delete removes exactly what the lookup added.
TEST_P(DeleteUnpackedPictureTest, LeavesTheTemporaryFolderAsItWas) {
  for (const std::string& other : GetParam().othersInTemp) {
    test::WriteFile(w_.TempHost() / other, "kept");
  }
  const std::vector<std::string> before = test::FilesBelow(w_.TempHost());
  MakeArchive({GetParam().entry});
  std::string entry = GetParam().base;
  ASSERT_TRUE(Find(entry));
  // Proves that there was something to delete; otherwise the comparison of the listings would hold
  // for a lookup that wrote nothing.
  EXPECT_EQ(test::ReadFile(Unpacked(entry)), GetParam().entry.data);

  EXPECT_TRUE(DeleteUnpackedPicture(w_.workspace, entry));
  EXPECT_EQ(test::FilesBelow(w_.TempHost()), before);
  // Matters most when nothing else is in the temporary folder: removing emptied folders upwards
  // has to stop below it.
  EXPECT_TRUE(fs::is_directory(w_.TempHost()));
}

// After the file, its folders go as long as they are empty. Cessna\pictures\aircraft.jpg takes
// pictures and then Cessna with it, while in FolderStillInUseStays the other aircraft.cfg keeps
// Cessna in place.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DeleteUnpackedPictureTest,
    testing::Values(DeletionRow{"FileAndItsFolder",
                                test::CraftedEntry("Cessna/Aircraft1.PNG", "png"),
                                "Cessna\\aircraft1",
                                {}},
                    DeletionRow{"ReadOnlyEntry",
                                test::CraftedEntry("Cessna/aircraft.bmp", "bmp").Attributes(0x21),
                                "Cessna\\aircraft",
                                {}},
                    DeletionRow{"FolderStillInUseStays",
                                test::CraftedEntry("Cessna/aircraft.gif", "gif"),
                                "Cessna\\aircraft",
                                {"Cessna/aircraft.cfg"}},
                    DeletionRow{"EveryFolderOfTheName",
                                test::CraftedEntry("Cessna/pictures/aircraft.jpg", "jpg"),
                                "Cessna\\pictures\\aircraft",
                                {}},
                    DeletionRow{"NoFolderPartKeepsTheTemporaryFolder",
                                test::CraftedEntry("aircraft.jpg", "jpg"),
                                "aircraft",
                                {}}),
    [](const testing::TestParamInfo<DeletionRow>& row) { return row.param.name; });

TEST_F(ArchivePictureTest, ReadOnlyEntryComesOutReadOnly) {
  MakeArchive({test::CraftedEntry("Cessna/aircraft.bmp", "bmp").Attributes(0x21)});
  std::string entry = "Cessna\\aircraft";
  ASSERT_TRUE(Find(entry));
  // The reason DeleteUnpackedPicture clears the attribute: a plain delete is refused.
  EXPECT_TRUE(platform::IsReadOnly(Unpacked(entry)));
  EXPECT_FALSE(platform::DeleteFile(Unpacked(entry)));
}

// The target lies one level above the temporary folder, and all three names lead to it.
// Cessna\..\..\aircraft.bmp, for example, goes down into Cessna, back to TEMP and then up to
// C:\windows. Only the first name begins with "..", so a check of the start alone would not do.
TEST_F(ArchivePictureTest, DeletesNothingOutsideTheTemporaryFolder) {
  const fs::path outside = w_.drive_c() / "windows" / "aircraft.bmp";
  test::WriteFile(outside, "not unpacked");
  // Deleting clears the read-only attribute first. Setting it here reveals a call that refuses the
  // delete but has already touched the file's attributes.
  platform::SetDosAttributes(outside, platform::kAttrReadOnly);
  for (const char* name : {"..\\aircraft.bmp", "Cessna\\..\\..\\aircraft.bmp", "./../aircraft.bmp"}) {
    EXPECT_FALSE(DeleteUnpackedPicture(w_.workspace, name)) << name;
  }
  EXPECT_EQ(test::ReadFile(outside), "not unpacked");
  EXPECT_TRUE(platform::IsReadOnly(outside));
}

// The folder exists but the picture does not. The result is false, and the folder with someone
// else's notes.txt stays.
TEST_F(ArchivePictureTest, NothingToDeleteWhenTheEntryCouldNotBeUnpacked) {
  test::WriteFile(w_.TempHost() / "Cessna" / "notes.txt", "kept");
  EXPECT_FALSE(DeleteUnpackedPicture(w_.workspace, "Cessna\\aircraft.bmp"));
  EXPECT_EQ(test::FilesBelow(w_.TempHost()), (std::vector<std::string>{"Cessna", "Cessna/notes.txt"}));
}

// The caller supplies all three parts, and the text is put together without looking at the file,
// so none needs to exist here.
TEST(PictureErrorText, ErrorNumberPathAndTheKitsText) {
  EXPECT_EQ(PictureErrorText(5, "C:\\Sim\\Aircraft\\Cessna\\aircraft.jpg", "Truncated JPEG data"),
            "Error 5 decoding C:\\Sim\\Aircraft\\Cessna\\aircraft.jpg: Truncated JPEG data");
}

}  // namespace
}  // namespace avimor
