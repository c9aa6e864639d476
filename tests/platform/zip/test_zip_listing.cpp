// Archives opened for listing: the directory is read without the check of every local header that
// Roll Out's open makes, and damage in what is read is still found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/zip/zip.h"
#include "platform/zip/zip_time_zone.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/fixtures.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kConfigName = "Cessna/aircraft.cfg";
constexpr const char* kConfig = "[fltsim.0]\r\ntitle=Cessna 172\r\n";

struct ListingCase {
  std::string name;
  // Damages the archive (stored, so its data and names can be found in the file).
  void (*damage)(const fs::path& archive);
  bool opensForRollOut;  // ZipMode::Existing
  bool opensForListing;  // ZipMode::Listing
  bool readsInListing;   // the configuration entry reads in full, its CRC checked
};

class ZipListingTest : public testing::TestWithParam<ListingCase> {
 protected:
  ZipListingTest() {
    test::MakeZip(archive_, {{"Cessna/", ""}, {kConfigName, kConfig}, {"Cessna/model/m.mdl", "model data"}},
                  test::ZipStyle::Stored);
    GetParam().damage(archive_);
  }

  bool Opens(ZipMode mode) {
    try {
      zip_.OpenZip(archive_, mode);
      return true;
    } catch (const ZipError& error) {
      EXPECT_NE(std::string(error.what()).find(archive_.string()), std::string::npos) << error.what();
      EXPECT_FALSE(zip_.IsOpen());
      return false;
    }
  }

  test::TempDir folder_;
  fs::path archive_ = folder_ / "Cessna.zip";
  ZipArchive zip_;
};

TEST_P(ZipListingTest, OpensAndReadsAsTheModeAllows) {
  EXPECT_EQ(Opens(ZipMode::Existing), GetParam().opensForRollOut);
  zip_.Discard();
  ASSERT_EQ(Opens(ZipMode::Listing), GetParam().opensForListing);
  if (!GetParam().opensForListing) {
    return;
  }
  ASSERT_EQ(zip_.ZipEntryCount(), 3);
  const int index = zip_.FindZipEntry("cessna\\AIRCRAFT.CFG");
  ASSERT_EQ(index, 1);
  EXPECT_EQ(zip_.ZipEntry(index).name, "Cessna\\aircraft.cfg");
  if (GetParam().readsInListing) {
    EXPECT_EQ(zip_.ReadZipEntry(index, 1 << 20), kConfig);
  } else {
    EXPECT_THROW(zip_.ReadZipEntry(index, 1 << 20), ZipError);
  }
  zip_.CloseZip();
  EXPECT_FALSE(zip_.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ZipListingTest,
    testing::Values(
        ListingCase{"Sound", [](const fs::path&) {}, true, true, true},
        // A local header naming another file than the directory does: only the full check sees it.
        ListingCase{"LocalHeaderDisagrees",
                    [](const fs::path& a) { test::PatchFile(a, "Cessna/model/m.mdl", "Cessna/model/x.mdl"); },
                    false, true, true},
        ListingCase{"CrcMismatch",
                    [](const fs::path& a) { test::PatchFile(a, "title=Cessna 172", "title=Cessna 173"); },
                    true, true, false},
        ListingCase{"DirectoryDamaged",
                    [](const fs::path& a) { test::PatchFile(a, "PK\x01\x02", "PK\x7f\x7f"); }, false, false,
                    false},
        ListingCase{"NotAZip", [](const fs::path& a) { test::WriteFile(a, "no archive at all"); }, false,
                    false, false}),
    [](const testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

// The local time of a fixed moment, as the C library gives it now.
std::string LocalTimeText() {
  const std::time_t moment = 1700000000;
  std::tm local{};
  localtime_r(&moment, &local);
  char text[64];
  std::strftime(text, sizeof text, "%F %T %z", &local);
  return text;
}

struct TimeZoneCase {
  std::string name;
  const char* tz;        // nullptr: unset
  const char* expected;  // TZ afterwards
};

class KeepLocalTimeZoneTest : public testing::TestWithParam<TimeZoneCase> {};

// Each case runs in a fresh run of this program: TZ is the process's own, and it is set once per
// process (the listing tests above have set it in this one already).
TEST_P(KeepLocalTimeZoneTest, NamesTheZoneInUseAndChangesNoLocalTime) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (GetParam().tz == nullptr) {
          ::unsetenv("TZ");
        } else {
          ::setenv("TZ", GetParam().tz, 1);
        }
        ::tzset();
        const std::string before = LocalTimeText();
        KeepLocalTimeZone();
        const char* tz = std::getenv("TZ");
        const bool kept =
            tz != nullptr && std::string(tz) == GetParam().expected && LocalTimeText() == before;
        std::exit(kept ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Zones, KeepLocalTimeZoneTest,
                         testing::Values(TimeZoneCase{"Unset", nullptr, ":/etc/localtime"},
                                         TimeZoneCase{"SetIsKept", "America/New_York", "America/New_York"},
                                         TimeZoneCase{"EmptyIsKept", "", ""}),
                         [](const testing::TestParamInfo<TimeZoneCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor::platform
