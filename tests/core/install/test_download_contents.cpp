#include "core/install/download_contents.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::DownloadFormat;

// What a download was found to hold, in a form a table can spell out.
struct Found {
  std::vector<std::string> aircraft;  // "folder <- source: title|title"
  std::vector<std::string> gauges;    // "name <- source"
  std::vector<std::string> leftOut;   // sources
  // Compares the lists item by item, so the order counts; Describe sorts both the finds and the
  // left-out sources for this reason.
  bool operator==(const Found&) const = default;
};

// GoogleTest uses this to print both sides of a failed comparison, as three bracketed lists:
// aircraft, gauges, left out.
std::ostream& operator<<(std::ostream& out, const Found& found) {
  for (const auto* list : {&found.aircraft, &found.gauges, &found.leftOut}) {
    out << "[";
    for (const std::string& item : *list) {
      out << item << "; ";
    }
    out << "] ";
  }
  return out;
}

// Sorted: each list comes in the order the download lists its entries, which differs by format.
Found Describe(const DownloadContents& contents) {
  Found found;
  for (const FoundAircraft& aircraft : contents.aircraft) {
    std::string titles;
    for (const std::string& title : aircraft.titles) {
      // The bar goes before each title but the first, giving "Piper Cub|Piper Cub Floats".
      titles += (titles.empty() ? "" : "|") + title;
    }
    found.aircraft.push_back(aircraft.folder + " <- " + aircraft.source + ": " + titles);
  }
  for (const FoundGauge& gauge : contents.gauges) {
    found.gauges.push_back(gauge.name + " <- " + gauge.source);
  }
  // The reason in left.why is dropped here, so the layout rows do not check it.
  for (const LeftOutEntry& left : contents.leftOut) {
    found.leftOut.push_back(left.source);
  }
  for (auto* list : {&found.aircraft, &found.gauges, &found.leftOut}) {
    std::sort(list->begin(), list->end());
  }
  return found;
}

struct LayoutCase {
  const char* name;
  test::DownloadFiles files;
  Found expected;
};

const std::string kCub = test::AircraftCfg({"Piper Cub", "Piper Cub Floats"});

// Other tests take PackWithGauges as kLayouts[2], so a new row belongs at the end. In
// FilesAtTheRoot the source is empty, the folder takes the download's name, and readme.txt is part
// of the aircraft and not left out. In NestedTwoLevels the configuration is found in capitals, and
// dc3.gau stays with the aircraft whose panel holds it.
const LayoutCase kLayouts[] = {
    {"FolderAtTop",
     {{"Cub/aircraft.cfg", kCub}, {"Cub/model/cub.mdl", "mdl"}, {"Cub/texture/cub.bmp", "bmp"}},
     {{"Cub <- Cub: Piper Cub|Piper Cub Floats"}, {}, {}}},
    {"FilesAtTheRoot",
     {{"aircraft.cfg", test::AircraftCfg({"Spitfire"})}, {"model/spit.mdl", "mdl"}, {"readme.txt", "notes"}},
     {{"Download <- : Spitfire"}, {}, {}}},
    {"PackWithGauges",
     {{"Aircraft/Cub/aircraft.cfg", kCub},
      {"Aircraft/Cub/model/cub.mdl", "mdl"},
      {"Aircraft/Dc3/aircraft.cfg", test::AircraftCfg({"Douglas DC-3"})},
      {"Gauges/cub_asi.gau", "gau"},
      {"Gauges/fuel.dll", "dll"},
      {"readme.txt", "notes"},
      {"Pictures/pack.jpg", "jpg"},
      {"setup.dll", "not a gauge outside Gauges"}},
     {{"Cub <- Aircraft/Cub: Piper Cub|Piper Cub Floats", "Dc3 <- Aircraft/Dc3: Douglas DC-3"},
      {"cub_asi.gau <- Gauges/cub_asi.gau", "fuel.dll <- Gauges/fuel.dll"},
      {"Pictures/pack.jpg", "readme.txt", "setup.dll"}}},
    {"NestedTwoLevels",
     {{"Download v2/Planes/Dc3/AIRCRAFT.CFG", test::AircraftCfg({"Douglas DC-3"})},
      {"Download v2/Planes/Dc3/panel/panel.cfg", "panel"},
      {"Download v2/Planes/Dc3/panel/dc3.gau", "a gauge of the aircraft's own panel"},
      {"Download v2/install.txt", "notes"}},
     {{"Dc3 <- Download v2/Planes/Dc3: Douglas DC-3"}, {}, {"Download v2/install.txt"}}},
    {"LibraryConfiguration",
     {{"Traffic/aircraft.csl", test::AircraftCfg({"Traffic 737"})}, {"Traffic/model/737.mdl", "mdl"}},
     {{"Traffic <- Traffic: Traffic 737"}, {}, {}}},
};

struct LayoutInFormat {
  LayoutCase layout;
  DownloadFormat format;
};

class DownloadLayouts : public testing::TestWithParam<LayoutInFormat> {
 protected:
  test::TempDir dir_;
};

TEST_P(DownloadLayouts, FindTheAircraftTheGaugesAndWhatIsLeftOut) {
  // The name "Download" matters: the FilesAtTheRoot row expects it as the name of the aircraft's
  // folder.
  const fs::path download =
      test::MakeDownload(dir_.path(), "Download", GetParam().format, GetParam().layout.files);
  EXPECT_EQ(Describe(FindDownloadContents(download)), GetParam().layout.expected);
}

// Five layouts in three formats, and one more in RAR5: 16 cases.
std::vector<LayoutInFormat> AllLayouts() {
  std::vector<LayoutInFormat> cases;
  for (DownloadFormat format : {DownloadFormat::Zip, DownloadFormat::SevenZip, DownloadFormat::Folder}) {
    for (const LayoutCase& layout : kLayouts) {
      cases.push_back({layout, format});
    }
  }
  cases.push_back({kLayouts[2], DownloadFormat::Rar5});
  return cases;
}

// The layout's name alone would repeat for each format, and test names have to be unique.
INSTANTIATE_TEST_SUITE_P(Layouts, DownloadLayouts, testing::ValuesIn(AllLayouts()), [](const auto& info) {
  return std::string(info.param.layout.name) + "_" + test::FormatRowName(info.param.format);
});

TEST(DownloadContents, PlacesEveryEntryOfAnAircraftRelativeToItsFolder) {
  test::TempDir dir;
  const fs::path download = test::MakeDownload(dir.path(), "Pack", DownloadFormat::Zip, kLayouts[2].files);
  const DownloadContents contents = FindDownloadContents(download);
  // at() throws for an entry without a place, which fails the test at this point.
  const EntryPlace& model = contents.places.at("Aircraft/Cub/model/cub.mdl");
  EXPECT_EQ(model.kind, EntryPlace::Aircraft);
  // The index of a place counts within the list its kind belongs to, here contents.aircraft.
  EXPECT_EQ(contents.aircraft[model.index].folder, "Cub");
  EXPECT_EQ(model.relative, "model/cub.mdl");
  // The three bytes of "mdl".
  EXPECT_EQ(model.size, 3u);
  EXPECT_EQ(contents.places.at("Gauges/fuel.dll").kind, EntryPlace::Gauge);
  // A left-out entry has no place at all, so a lookup in places has to allow for a missing key.
  EXPECT_EQ(contents.places.count("readme.txt"), 0u);
}

struct HostileCase {
  const char* name;
  test::DownloadFiles files;
  // Only a part, so that the rest of the message can be reworded freely.
  std::string refusal;  // part of the aircraft's refusal
};

class HostileEntries : public testing::TestWithParam<HostileCase> {};

// Written byte by byte, so the names are exactly as given.
TEST_P(HostileEntries, RefuseTheAircraftHoldingThem) {
  test::TempDir dir;
  // The aircraft is complete without the row's entry, so the refusal can come only from the added
  // name.
  test::DownloadFiles files = {{"Cub/aircraft.cfg", kCub}};
  files.insert(files.end(), GetParam().files.begin(), GetParam().files.end());
  test::WriteStoredRar5(dir / "Hostile.rar", files);
  const DownloadContents contents = FindDownloadContents(dir / "Hostile.rar");
  ASSERT_EQ(contents.aircraft.size(), 1u);
  EXPECT_NE(contents.aircraft[0].refusal.find(GetParam().refusal), std::string::npos)
      << contents.aircraft[0].refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileEntries,
    testing::Values(
        HostileCase{"Backslash", {{"Cub/model\\evil.mdl", "x"}}, "model\\evil.mdl has a name Windows"},
        HostileCase{"Reserved", {{"Cub/aux.txt", "x"}}, "has a name Windows cannot hold (aux.txt)"},
        HostileCase{"Colon", {{"Cub/a:b", "x"}}, "(a:b)"},
        HostileCase{"TrailingDot", {{"Cub/texture./t.bmp", "x"}}, "(texture.)"},
        HostileCase{"ControlCharacter", {{"Cub/te\x01xture/t.bmp", "x"}}, "(te\\001xture)"},
        // Written into one place on Windows: named as the download names them, not where they go.
        HostileCase{"SameNameTwice",
                    {{"Cub/model/a.mdl", "1"}, {"Cub/model/a.mdl", "2"}},
                    "Cub cannot be installed: the download holds Cub/model/a.mdl twice."},
        HostileCase{"NamesDifferingInCapitals",
                    {{"Cub/Model/a.mdl", "1"}, {"Cub/model/A.MDL", "2"}},
                    "Cub cannot be installed: Cub/Model/a.mdl and Cub/model/A.MDL are one name to Windows."},
        HostileCase{"FileWhereAFolderGoes",
                    {{"Cub/model", "1"}, {"Cub/MODEL/a.mdl", "2"}},
                    "Cub/model and Cub/MODEL/a.mdl would need one name for a file and a folder."}),
    [](const auto& info) { return std::string(info.param.name); });

// Folders in other capitals are one folder, as on Windows: nothing to refuse.
TEST(DownloadContents, FoldersInOtherCapitalsShareOnePlace) {
  test::TempDir dir;
  test::WriteStoredRar5(
      dir / "Cub.rar",
      {{"Cub/aircraft.cfg", kCub}, {"Cub/Model/", ""}, {"Cub/model/a.mdl", "a"}, {"Cub/MODEL/b.mdl", "b"}});
  const DownloadContents contents = FindDownloadContents(dir / "Cub.rar");
  ASSERT_EQ(contents.aircraft.size(), 1u);
  EXPECT_EQ(contents.aircraft[0].refusal, "");
}

struct RefusedAircraftCase {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;
  std::string refusal;  // the aircraft's whole refusal
};

class RefusedAircraft : public testing::TestWithParam<RefusedAircraftCase> {};

// An aircraft that cannot be installed is still found, so that the user is told why instead of
// that the download holds no aircraft.
TEST_P(RefusedAircraft, IsFoundAndSaysWhy) {
  test::TempDir dir;
  const DownloadContents contents = FindDownloadContents(GetParam().make(dir.path()));
  ASSERT_EQ(contents.aircraft.size(), 1u);
  EXPECT_EQ(contents.aircraft[0].refusal, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedAircraft,
    testing::Values(
        RefusedAircraftCase{"ControlCharacterInItsFolderName",
                            [](const fs::path& d) {
                              test::WriteStoredRar5(d / "c.rar", {{"Cub\x01/aircraft.cfg", kCub}});
                              return d / "c.rar";
                            },
                            "Cub\\001 is a name Windows cannot hold, so it cannot be an aircraft folder."},
        RefusedAircraftCase{"EncryptedZip",
                            [](const fs::path& d) {
                              test::WriteFile(d / "tree" / "Cub" / "aircraft.cfg", kCub);
                              EXPECT_EQ(test::RunProgram({"zip", "-qr", "-P", "secret", "../Cub.zip", "Cub"},
                                                         {}, d / "tree")
                                            .status,
                                        0);
                              return d / "Cub.zip";
                            },
                            "Cub cannot be installed: Cub/aircraft.cfg is encrypted."},
        RefusedAircraftCase{
            "NameThatIsNoUtf8InATar",
            [](const fs::path& d) {
              test::WriteFile(d / "tree" / "Cub" / "aircraft.cfg", kCub);
              test::WriteFile(d / "tree" / "Cub" / "\xDCnterseite.bmp", "x");
              EXPECT_EQ(test::RunProgram({"bsdtar", "--format", "ustar", "-cf", "../Cub.tar", "Cub"},
                                         {{"LC_ALL", "C"}}, d / "tree")
                            .status,
                        0);
              return d / "Cub.tar";
            },
            "Cub cannot be installed: Cub/\xC3\x9Cnterseite.bmp has a name Avimor cannot read."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadContents, AnEntryDeclaringFourGigabytesRefusesItsAircraft) {
  test::TempDir dir;
  const fs::path download = test::MakeDownload(dir.path(), "Big", DownloadFormat::Zip,
                                               {{"Cub/aircraft.cfg", kCub}, {"Cub/model/huge.mdl", "small"}});
  // Alters the declared size alone: the entry still holds the five bytes of "small". The refusal
  // quotes 0xFFFFFFFF, which is 4294967295, so it rests on what the archive declares.
  test::DeclareZipEntrySize(download, "Cub/model/huge.mdl", 0xFFFFFFFFu);
  const DownloadContents contents = FindDownloadContents(download);
  ASSERT_EQ(contents.aircraft.size(), 1u);
  EXPECT_NE(contents.aircraft[0].refusal.find("declares 4294967295 bytes"), std::string::npos)
      << contents.aircraft[0].refusal;
}

TEST(DownloadContents, ALinkInAFolderRefusesItsAircraftAndAnEscapeOutsideIsLeftOut) {
  test::TempDir dir;
  test::WriteFile(dir / "outside" / "secret.txt", "secret");
  test::WriteFile(dir / "pack" / "Cub" / "aircraft.cfg", kCub);
  // The link leads out of the pack to the folder with secret.txt. The whole aircraft is refused;
  // it is not installed without its texture folder.
  fs::create_directory_symlink(dir / "outside", dir / "pack" / "Cub" / "texture");
  const DownloadContents linked = FindDownloadContents(dir / "pack");
  ASSERT_EQ(linked.aircraft.size(), 1u);
  EXPECT_NE(linked.aircraft[0].refusal.find("Cub/texture is a link"), std::string::npos)
      << linked.aircraft[0].refusal;

  // Three ways out: a leading "..", an absolute path, and "Cub/../../evil.txt", which enters one
  // folder and climbs two. The first two would otherwise count as an aircraft and a gauge, so the
  // path is judged before the kind.
  test::WriteStoredRar5(
      dir / "escape.rar",
      {{"../outside/aircraft.cfg", kCub}, {"/etc/evil.gau", "x"}, {"Cub/../../evil.txt", "x"}});
  const DownloadContents escaping = FindDownloadContents(dir / "escape.rar");
  EXPECT_TRUE(escaping.aircraft.empty());
  EXPECT_TRUE(escaping.gauges.empty());
  ASSERT_EQ(escaping.leftOut.size(), 3u);
  for (const LeftOutEntry& left : escaping.leftOut) {
    EXPECT_EQ(left.why, "points outside the folder it is unpacked into") << left.source;
  }
}

TEST(DownloadContents, TwoAircraftFoldersOfOneNameInstallOnlyTheFirst) {
  test::TempDir dir;
  // Cub and CUB, like a.gau and A.GAU, are one name on Windows. The gauges lie outside a Gauges
  // folder and still count, unlike setup.dll in PackWithGauges.
  const fs::path download = test::MakeDownload(
      dir.path(), "Twice", DownloadFormat::Zip,
      {{"v1/Cub/aircraft.cfg", kCub}, {"v2/CUB/aircraft.cfg", kCub}, {"v1/a.gau", "1"}, {"v2/A.GAU", "2"}});
  const DownloadContents contents = FindDownloadContents(download);
  // The second aircraft stays in the list with a refusal, whereas the second gauge moves to
  // leftOut.
  ASSERT_EQ(contents.aircraft.size(), 2u);
  EXPECT_TRUE(contents.aircraft[0].refusal.empty());
  EXPECT_NE(contents.aircraft[1].refusal.find("two aircraft folders named CUB"), std::string::npos);
  ASSERT_EQ(contents.gauges.size(), 1u);
  ASSERT_EQ(contents.leftOut.size(), 1u);
  EXPECT_EQ(contents.leftOut[0].source, "v2/A.GAU");
}

}  // namespace
}  // namespace avimor
