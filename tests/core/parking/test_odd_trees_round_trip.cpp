#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/parking/mothball.h"
#include "core/parking/rollout.h"
#include "tests/support/fixtures.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// The folder for the test's files: the file system in memory when there is one with room, which
// keeps the 140,000 file creations and deletions of the big tree off the disk; else $TMPDIR.
std::string TestFilesFolder() {
  struct statvfs memory;
  if (::statvfs("/dev/shm", &memory) == 0 && ::access("/dev/shm", W_OK) == 0 &&
      static_cast<unsigned long long>(memory.f_bavail) * memory.f_frsize >= (256ull << 20)) {
    return "/dev/shm";
  }
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

class OddTreeRoundTripTest : public testing::Test {
 protected:
  // Mothball of the folder's title, then Roll Out of it: the aircraft folder must come back as it
  // was, names byte for byte, with no message on the way.
  void ExpectRoundTrip(const std::string& folder, const std::string& title, const MothballHooks& hooks = {}) {
    const test::TreeSnapshot before = test::Snapshot(w_.AircraftHost());
    w_.Refresh();
    w_.SelectAvailable(title);
    OnButtonMothball(w_.workspace, w_.available, w_.mothballed, nullptr, hooks);
    ASSERT_TRUE(w_.messages.shown.empty()) << w_.messages.shown[0].text;
    ASSERT_FALSE(fs::exists(w_.AircraftHost() / folder));
    ASSERT_TRUE(fs::exists(Archive(folder)));

    w_.Refresh();
    w_.SelectMothballed(title);
    OnButtonRollOut(w_.workspace, w_.available, w_.mothballed);
    ASSERT_TRUE(w_.messages.shown.empty()) << w_.messages.shown[0].text;
    EXPECT_FALSE(fs::exists(Archive(folder)));
    EXPECT_EQ(test::Snapshot(w_.AircraftHost()), before);
  }
  fs::path Archive(const std::string& folder) const { return w_.ArchiveHost() / (folder + ".zip"); }

  test::ScopedEnv tmp_{"TMPDIR", TestFilesFolder()};
  test::ListsWorkspace w_;
};

// Names in another code page than UTF-8 (here Latin-1), as old downloads unpacked on Linux have.
TEST_F(OddTreeRoundTripTest, NamesInAnotherCodePageComeBackByteForByte) {
  const std::string folder = "Caf\xE9";
  w_.MakeRichAircraft(folder, {"Cessna 172"});
  test::WriteFile(w_.AircraftHost() / folder / "texture" / "\xE9t\xE9.bmp", "summer texture");
  test::WriteFile(w_.AircraftHost() / folder / "Fl\xFCgel" / "wing.mdl", "wing");
  test::WriteFile(w_.AircraftHost() / folder / "Fl\xC3\xBCgel" / "wing.mdl", "the same name in UTF-8");
  ExpectRoundTrip(folder, "Cessna 172");
}

// More entries than the zip format's first directory can count: the archive takes the zip64 form,
// which other tools read as well.
TEST_F(OddTreeRoundTripTest, SeventyThousandEntriesComeBackByteForByte) {
  test::MakeAircraftFolder(w_.AircraftHost(), "Big", {"Big One"});
  constexpr int kFolders = 70;
  constexpr int kFilesPerFolder = 1000;
  for (int f = 0; f < kFolders; ++f) {
    const fs::path folder = w_.AircraftHost() / "Big" / ("part" + std::to_string(f));
    fs::create_directories(folder);
    for (int i = 0; i < kFilesPerFolder; ++i) {
      // Most files are empty: freeing the disk blocks of 70,000 small files again costs the
      // clean-up far more than the round trip itself takes.
      const int number = f * kFilesPerFolder + i;
      test::WriteFile(folder / (std::to_string(i) + ".bmp"), number % 100 == 0 ? std::to_string(number) : "");
    }
  }
  // Another reader (Python's zipfile) must find every entry and every checksum good.
  std::string pythonSays;
  MothballHooks hooks;
  hooks.afterArchiveWritten = [&](const fs::path& archive) {
    pythonSays = test::RunProgram({"python3", "-c",
                                   "import sys, zipfile\n"
                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                   "print(len(z.infolist()), z.testzip())\n",
                                   archive.string()})
                     .out;
  };
  ExpectRoundTrip("Big", "Big One", hooks);
  // The files, a folder entry for each part folder, and aircraft.cfg.
  EXPECT_EQ(pythonSays, std::to_string(kFolders * kFilesPerFolder + kFolders + 1) + " None\n");
}

}  // namespace
}  // namespace avimor
