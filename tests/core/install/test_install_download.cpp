#include "core/install/install_download.h"

#include <gtest/gtest.h>

#include "core/parking/mothball.h"
#include "core/parking/work_owner.h"
#include "core/text_compare.h"
#include "platform/zip/zip.h"
#include "tests/support/aircraft_fixtures.h"
#include "tests/support/download_fixtures.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using test::DownloadFormat;

// kPack and kInstallCases copy these two strings while they are themselves being initialised.
// Within one source file that happens in order of definition, so both must stay above them.
const std::string kCub = test::AircraftCfg({"Piper Cub", "Piper Cub Floats"});
const std::string kDc3 = test::AircraftCfg({"Douglas DC-3"});

// Holds one of each thing an install has to tell apart: two aircraft folders, a folder with
// nothing in it (the name ending in a slash), two files for the shared Gauges folder, and a readme
// outside both aircraft that is installed nowhere. Several tests rely on these exact names and
// bytes, among them the four bytes of fuel.dll.
const test::DownloadFiles kPack = {
    {"Aircraft/Cub/aircraft.cfg", kCub},
    {"Aircraft/Cub/model/cub.mdl", std::string(90000, 'c')},
    {"Aircraft/Cub/empty/", ""},
    {"Aircraft/Dc3/aircraft.cfg", kDc3},
    {"Aircraft/Dc3/Panel/panel.cfg", "[w]"},
    {"Gauges/cub_asi.gau", "asi"},
    {"Gauges/fuel.dll", "fuel"},
    {"readme.txt", "notes"},
};

// Tests create this as a local variable instead of naming it in TEST_F, so plain and parameterised
// tests can share it.
class InstallTest : public test::ListsWorkspace {
 public:
  fs::path Gauges() const { return drive_c() / "Sim" / "Gauges"; }
  fs::path Downloads() const { return dir / "downloads"; }

  // Runs one install and checks two rules that hold whatever the outcome: the download keeps its
  // bytes, and no name beginning with .avimor stays in the aircraft folder. An exception from
  // InstallDownload passes straight through and skips both checks.
  InstallOutcome Install(const fs::path& download, InstallMode mode = InstallMode::Installed) {
    // A folder download has no single file to read, so `before` stays empty and the comparison
    // below is skipped for it.
    const std::string before = fs::is_regular_file(download) ? test::ReadFile(download) : std::string();
    const InstallOutcome outcome = InstallDownload(workspace, FindDownloadContents(download), mode);
    if (fs::is_regular_file(download)) {
      EXPECT_EQ(test::ReadFile(download), before) << "the download itself never changes";
    }
    for (const std::string& name : test::ListingOrder(AircraftHost())) {
      EXPECT_FALSE(name.starts_with(".avimor")) << name << " left behind";
    }
    // The tests look at the available and mothballed lists after this call, so the lists have to
    // catch up with the disk first.
    Refresh();
    return outcome;
  }

  // Keeps the order of the list, so comparing the result also checks the sorting: Douglas DC-3
  // comes before Piper Cub although the pack names the Cub first.
  std::vector<std::string> AvailableTitles() const {
    std::vector<std::string> titles;
    for (int i = 0; i < available.Count(); ++i) {
      titles.push_back(available.Text(i));
    }
    return titles;
  }
};

struct InstallCase {
  const char* name;
  test::DownloadFiles files;
  std::vector<std::string> aircraftFiles;  // everything below the aircraft folder afterwards
  // Compared as it stands, capitals and order included, whereas aircraftFiles is folded and sorted
  // before comparing.
  std::vector<std::string> gauges;
  std::vector<std::string> titles;  // the available list afterwards
};

const InstallCase kInstallCases[] = {
    {"FolderAtTop",
     {{"Cub/aircraft.cfg", kCub}, {"Cub/Model/cub.mdl", "mdl"}, {"Cub/model/cub2.mdl", "mdl2"}},
     {"Cub", "Cub/Model", "Cub/Model/cub.mdl", "Cub/Model/cub2.mdl", "Cub/aircraft.cfg"},
     {},
     {"Piper Cub", "Piper Cub Floats"}},
    {"FilesAtTheRoot",
     {{"aircraft.cfg", kDc3}, {"model/dc3.mdl", "mdl"}, {"readme.txt", "notes"}},
     {"Download", "Download/aircraft.cfg", "Download/model", "Download/model/dc3.mdl", "Download/readme.txt"},
     {},
     {"Douglas DC-3"}},
    {"PackWithTwoAircraftAndGauges",
     kPack,
     {"Cub", "Cub/aircraft.cfg", "Cub/empty", "Cub/model", "Cub/model/cub.mdl", "Dc3", "Dc3/Panel",
      "Dc3/Panel/panel.cfg", "Dc3/aircraft.cfg"},
     {"cub_asi.gau", "fuel.dll"},
     {"Douglas DC-3", "Piper Cub", "Piper Cub Floats"}},
    {"NestedTwoLevels",
     {{"Download/Planes/Dc3/aircraft.cfg", kDc3}, {"Download/Planes/Dc3/panel/dc3.gau", "own"}},
     {"Dc3", "Dc3/aircraft.cfg", "Dc3/panel", "Dc3/panel/dc3.gau"},
     {},
     {"Douglas DC-3"}},
};

struct InstallInFormat {
  InstallCase install;
  DownloadFormat format;
};

class InstallLayouts : public testing::TestWithParam<InstallInFormat> {};

TEST_P(InstallLayouts, PutEachAircraftAndGaugeInPlaceWhole) {
  InstallTest t;
  // The name matters: the FilesAtTheRoot row expects an aircraft folder called Download.
  const fs::path download =
      test::MakeDownload(t.Downloads(), "Download", GetParam().format, GetParam().install.files);
  const InstallOutcome outcome = t.Install(download);
  // Names differing only in capitals share one folder, as on Windows; which capitals it gets
  // depends on the order a folder is listed in.
  const auto folded = [](std::vector<std::string> names) {
    for (std::string& name : names) {
      name = ToLowerAscii(name);
    }
    // Folding changes the order, so both sides are sorted again. Dc3/Panel stands before
    // Dc3/aircraft.cfg because a capital P sorts below a small a; once folded, dc3/aircraft.cfg
    // comes first.
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(folded(test::FilesBelow(t.AircraftHost())), folded(GetParam().install.aircraftFiles));
  EXPECT_EQ(test::FilesBelow(t.Gauges()), GetParam().install.gauges);
  EXPECT_EQ(t.AvailableTitles(), GetParam().install.titles);
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(t.messages.Texts().empty()) << t.messages.Texts().front();
  // The listings compare names only; this loop compares the bytes of the models. Each is looked up
  // by its last path component, and the slash put before it makes the whole name match.
  for (const auto& [name, bytes] : GetParam().install.files) {
    if (name.ends_with(".mdl")) {
      const std::string file = fs::path(name).filename().string();
      const auto installed =
          std::find_if(GetParam().install.aircraftFiles.begin(), GetParam().install.aircraftFiles.end(),
                       [&](const std::string& f) { return f.ends_with("/" + file); });
      ASSERT_NE(installed, GetParam().install.aircraftFiles.end());
      // The row may say Cub/Model where the disk has Cub/model, so the file is reached by its
      // Windows path through the drive map, not by joining host paths.
      EXPECT_EQ(test::ReadFile(t.drives.ToHost("C:\\Sim\\Aircraft\\" + *installed)), bytes);
    }
  }
}

// Gives 13 cases: four rows in three formats, and the pack once more as RAR5.
std::vector<InstallInFormat> AllInstalls() {
  std::vector<InstallInFormat> cases;
  for (DownloadFormat format : {DownloadFormat::Zip, DownloadFormat::SevenZip, DownloadFormat::Folder}) {
    for (const InstallCase& install : kInstallCases) {
      cases.push_back({install, format});
    }
  }
  // Index 2 is PackWithTwoAircraftAndGauges; putting a row before it would silently change what
  // the RAR5 case covers.
  cases.push_back({kInstallCases[2], DownloadFormat::Rar5});
  return cases;
}

// GoogleTest needs a different name for each case, and the row name alone would occur once per
// format.
INSTANTIATE_TEST_SUITE_P(Layouts, InstallLayouts, testing::ValuesIn(AllInstalls()), [](const auto& info) {
  return std::string(info.param.install.name) + "_" + test::FormatRowName(info.param.format);
});

TEST(InstallDownload, AnAircraftAlreadyInstalledInOtherCapitalsIsRefusedAndNothingOfItWritten) {
  InstallTest t;
  test::MakeAircraftFolder(t.AircraftHost(), "CUB", {"Old Cub"});
  const test::TreeSnapshot before = test::Snapshot(t.AircraftHost());
  const InstallOutcome outcome =
      t.Install(test::MakeDownload(t.Downloads(), "Pack", DownloadFormat::Zip, kPack));
  EXPECT_EQ(outcome.installed, std::vector<std::string>{"Dc3"});
  const test::TreeSnapshot after = test::Snapshot(t.AircraftHost());
  for (const auto& [name, item] : before) {
    EXPECT_EQ(after.at(name), item) << name;
  }
  EXPECT_EQ(test::FilesBelow(t.AircraftHost() / "CUB"), (std::vector<std::string>{"aircraft.cfg"}));
  EXPECT_EQ(t.messages.Texts(),
            std::vector<std::string>{"The aircraft folder already holds CUB. Cub has not been installed."});
  // The others are installed, but the download was not installed whole.
  EXPECT_EQ(outcome.result.kind(), Outcome::Kind::kRefused);
  EXPECT_EQ(outcome.result.message(), "The aircraft folder already holds CUB. Cub has not been installed.");
}

TEST(InstallDownload, AGaugeOfTheSameNameIsKeptAndADifferentOneReported) {
  InstallTest t;
  test::WriteFile(t.Gauges() / "CUB_ASI.GAU", "someone else's airspeed gauge");
  test::WriteFile(t.Gauges() / "fuel.dll", "fuel");
  const InstallOutcome outcome =
      t.Install(test::MakeDownload(t.Downloads(), "Pack", DownloadFormat::SevenZip, kPack));
  EXPECT_EQ(test::ReadFile(t.Gauges() / "CUB_ASI.GAU"), "someone else's airspeed gauge");
  EXPECT_EQ(test::FilesBelow(t.Gauges()), (std::vector<std::string>{"CUB_ASI.GAU", "fuel.dll"}));
  EXPECT_TRUE(outcome.gaugesCopied.empty());
  EXPECT_EQ(t.messages.Texts(),
            std::vector<std::string>{"The Gauges folder already holds a different CUB_ASI.GAU. It "
                                     "has been kept; the download's cub_asi.gau has not been copied."});
  EXPECT_EQ(outcome.installed, (std::vector<std::string>{"Cub", "Dc3"}));
  // Keeping the user's own gauge is what Install is meant to do: the note fails nothing.
  EXPECT_TRUE(outcome.result.IsDone()) << outcome.result.message();
}

struct HostileInstall {
  const char* name;
  // A function and not a finished path, because the download has to be built inside the running
  // test's own folder.
  std::function<fs::path(const fs::path& downloads)> make;
  std::string message;  // part of the one message shown
};

class HostileDownloads : public testing::TestWithParam<HostileInstall> {};

TEST_P(HostileDownloads, WriteNothingOutsideAndSayWhy) {
  InstallTest t;
  const fs::path download = GetParam().make(t.Downloads());
  // Taken once the download exists, so that it is part of both snapshots. The whole test folder is
  // covered, because an entry that climbs out of the aircraft folder would land beside it.
  const test::TreeSnapshot before = test::Snapshot(t.dir.path());
  t.Install(download);
  test::TreeSnapshot after = test::Snapshot(t.dir.path());
  EXPECT_EQ(after, before);
  // Stops the test here when there is no message, since the next line reads the first one.
  ASSERT_EQ(t.messages.Texts().size(), 1u);
  EXPECT_NE(t.messages.Texts()[0].find(GetParam().message), std::string::npos) << t.messages.Texts()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostileDownloads,
    testing::Values(
        HostileInstall{"Backslash",
                       [](const fs::path& d) {
                         test::WriteStoredRar5(d / "bs.rar",
                                               {{"Cub/aircraft.cfg", kCub}, {"Cub/..\\..\\evil.txt", "x"}});
                         return d / "bs.rar";
                       },
                       "Cub cannot be installed: Cub/..\\..\\evil.txt has a name Windows cannot hold"},
        HostileInstall{
            "LeavesTheFolder",
            [](const fs::path& d) {
              // Cub/x goes two folders down and the three parent steps go up again, which ends one
              // level above the folder that was to hold Cub.
              test::WriteStoredRar5(d / "up.rar", {{"Cub/aircraft.cfg", kCub}, {"Cub/x/../../../evil", "x"}});
              return d / "up.rar";
            },
            "Cub cannot be installed: Cub/x/../../../evil points outside the folder"},
        HostileInstall{"Link",
                       [](const fs::path& d) {
                         // The real aircraft.cfg makes Cub count as an aircraft, so the refusal
                         // comes from the link beside it.
                         test::WriteFile(d / "pack" / "Cub" / "aircraft.cfg", kCub);
                         fs::create_directory_symlink("/etc", d / "pack" / "Cub" / "texture");
                         return d / "pack";
                       },
                       "Cub cannot be installed: Cub/texture is a link"},
        HostileInstall{"FourGigabytes",
                       [](const fs::path& d) {
                         const fs::path zip =
                             test::MakeDownload(d, "big", DownloadFormat::Zip,
                                                {{"Cub/aircraft.cfg", kCub}, {"Cub/huge.mdl", "tiny"}});
                         // Only the declared size changes; the entry still holds the four bytes of
                         // "tiny". The expected message quotes the declared 4294967295.
                         test::DeclareZipEntrySize(zip, "Cub/huge.mdl", 0xFFFFFFFFu);
                         return zip;
                       },
                       "Cub/huge.mdl declares 4294967295 bytes, more than Avimor installs"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OneBadAircraftCase {
  const char* name;
  std::function<fs::path(const fs::path& downloads)> make;
  std::string message;  // the one message shown, naming the bad aircraft and its entry
};

class OneBadAircraft : public testing::TestWithParam<OneBadAircraftCase> {};

// The clean aircraft beside it are installed; the bad one is refused by name with nothing of it
// left, and no staging path is ever shown.
TEST_P(OneBadAircraft, IsRefusedAloneAndTheOthersInstalled) {
  InstallTest t;
  const InstallOutcome outcome = t.Install(GetParam().make(t.Downloads()));
  EXPECT_EQ(outcome.installed, std::vector<std::string>{"Dc3"});
  EXPECT_EQ(t.messages.Texts(), std::vector<std::string>{GetParam().message});
  EXPECT_FALSE(fs::exists(t.AircraftHost() / "Cub"));
  EXPECT_EQ(test::ReadFile(t.AircraftHost() / "Dc3" / "aircraft.cfg"), kDc3);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, OneBadAircraft,
    testing::Values(
        OneBadAircraftCase{"NamesDifferingInCapitals",
                           [](const fs::path& d) {
                             test::WriteStoredRar5(d / "twins.rar", {{"Cub/aircraft.cfg", kCub},
                                                                     {"Cub/model/cub.mdl", "one"},
                                                                     {"Cub/Model/CUB.MDL", "two"},
                                                                     {"Dc3/aircraft.cfg", kDc3}});
                             return d / "twins.rar";
                           },
                           "Cub cannot be installed: Cub/model/cub.mdl and Cub/Model/CUB.MDL are one name to "
                           "Windows."},
        OneBadAircraftCase{"SameNameTwice",
                           [](const fs::path& d) {
                             test::WriteStoredRar5(d / "twice.rar", {{"Cub/aircraft.cfg", kCub},
                                                                     {"Cub/cub.mdl", "one"},
                                                                     {"Dc3/aircraft.cfg", kDc3},
                                                                     {"Cub/cub.mdl", "two"}});
                             return d / "twice.rar";
                           },
                           "Cub cannot be installed: the download holds Cub/cub.mdl twice."},
        // Stopped at its declared size, not when 300 KB (or 300 MB) have been written.
        OneBadAircraftCase{
            "InflatingPastItsDeclaredSize",
            [](const fs::path& d) {
              const fs::path zip = test::MakeDownload(d, "bomb", DownloadFormat::Zip,
                                                      {{"Cub/aircraft.cfg", kCub},
                                                       {"Cub/bomb.mdl", std::string(300000, '\0')},
                                                       {"Dc3/aircraft.cfg", kDc3}});
              test::DeclareZipEntrySize(zip, "Cub/bomb.mdl", 10);
              return zip;
            },
            "Cub cannot be installed: Cub/bomb.mdl holds more than the 10 bytes it declares."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstallDownload, DamagedDataInstallsNothingAndLeavesNoStagingBehind) {
  InstallTest t;
  std::string data(200000, '\0');
  // A fixed seed gives the same bytes on every run: the first step wraps to 1873839200, whose top
  // byte is 111. Such noise hardly compresses, so m.mdl fills nearly the whole archive and the
  // middle byte of the file belongs to its data.
  std::uint32_t seed = 99;
  for (char& c : data) {
    seed = seed * 1103515245 + 12345;
    c = static_cast<char>(seed >> 24);
  }
  const fs::path download = test::MakeDownload(t.Downloads(), "bad", DownloadFormat::Zip,
                                               {{"Cub/aircraft.cfg", kCub}, {"Cub/m.mdl", data}});
  // Has to come before the damage: the contents are found in an intact file, and the changed byte
  // is met only while unpacking.
  const DownloadContents contents = FindDownloadContents(download);
  std::string bytes = test::ReadFile(download);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
  test::WriteFile(download, bytes);
  EXPECT_THROW(InstallDownload(t.workspace, contents, InstallMode::Installed), platform::DownloadError);
  // Stands in for the leftover check in Install, which this test does not go through.
  EXPECT_TRUE(test::FilesBelow(t.AircraftHost()).empty());
}

TEST(InstallDownload, AsMothballedEachAircraftBecomesAVerifiedMothballArchive) {
  InstallTest t;
  const InstallOutcome outcome = t.Install(
      test::MakeDownload(t.Downloads(), "Pack", DownloadFormat::Rar5, kPack), InstallMode::Mothballed);
  EXPECT_EQ(outcome.installed, (std::vector<std::string>{"Cub", "Dc3"}));
  EXPECT_TRUE(test::FilesBelow(t.AircraftHost()).empty());
  EXPECT_EQ(test::FilesBelow(t.ArchiveHost()), (std::vector<std::string>{"Cub.zip", "Dc3.zip"}));
  std::vector<std::string> mothballedTitles;
  for (int i = 0; i < t.mothballed.Count(); ++i) {
    mothballedTitles.push_back(t.mothballed.Text(i));
  }
  EXPECT_EQ(mothballedTitles, (std::vector<std::string>{"Douglas DC-3", "Piper Cub", "Piper Cub Floats"}));
  platform::ZipArchive zip;
  zip.OpenZip(t.ArchiveHost() / "Cub.zip", platform::ZipMode::Existing);
  zip.VerifyAllEntries();
  // A set, because the order of the entries is of no interest. The names begin with the aircraft
  // folder and use backslashes, and the empty folder has an entry of its own.
  std::set<std::string> names;
  for (int i = 0; i < zip.ZipEntryCount(); ++i) {
    names.insert(zip.ZipEntry(i).name);
  }
  zip.Discard();
  EXPECT_EQ(names,
            (std::set<std::string>{"Cub\\aircraft.cfg", "Cub\\empty", "Cub\\model", "Cub\\model\\cub.mdl"}));

  // Now both aircraft have archives from the first install and Dc3 is also an installed folder.
  // The message for Dc3 names the archive, not the folder.
  test::MakeAircraftFolder(t.AircraftHost(), "Dc3", {"Installed DC-3"});
  t.messages.shown.clear();
  EXPECT_TRUE(t.Install(test::MakeDownload(t.Downloads(), "Again", DownloadFormat::Zip, kPack),
                        InstallMode::Mothballed)
                  .installed.empty());
  EXPECT_EQ(
      t.messages.Texts(),
      (std::vector<std::string>{"The archive folder already holds Cub.zip. Cub has not been installed.",
                                "The archive folder already holds Dc3.zip. Dc3 has not been installed."}));
}

// The CSL library holds only an aircraft.csl: its archive would never be listed, so as mothballed
// it is refused before anything is written, while the other aircraft of the download is
// mothballed; installed, it goes into the aircraft folder like any aircraft.
TEST(InstallDownload, AsMothballedAFolderWithoutItsOwnAircraftCfgIsRefused) {
  InstallTest t;
  const test::DownloadFiles files = {
      {"CSL/aircraft.csl", test::AircraftCfg({"Library A320"})},
      {"CSL/A320/a320.mdl", "model"},
      {"CSL/A320/aircraft.cfg", "[fltsim.0]\r\ntitle=Not the library's own\r\n"},
      {"Dc3/aircraft.cfg", kDc3},
  };
  const fs::path download = test::MakeDownload(t.Downloads(), "Traffic", DownloadFormat::Zip, files);
  EXPECT_EQ(t.Install(download, InstallMode::Mothballed).installed, (std::vector<std::string>{"Dc3"}));
  EXPECT_EQ(
      t.messages.Texts(),
      (std::vector<std::string>{
          "CSL holds no aircraft.cfg of its own. The mothballed list shows only the archives whose folder "
          "holds one, so once mothballed CSL would be in neither list and could never be rolled out. It "
          "has not been installed; install it into the aircraft folder instead."}));
  EXPECT_EQ(test::FilesBelow(t.ArchiveHost()), (std::vector<std::string>{"Dc3.zip"}));
  EXPECT_TRUE(test::FilesBelow(t.AircraftHost()).empty());

  t.messages.shown.clear();
  t.settings.m_ShowCsl = true;
  EXPECT_EQ(t.Install(download).installed, (std::vector<std::string>{"CSL", "Dc3"}));
  EXPECT_TRUE(t.messages.Texts().empty()) << testing::PrintToString(t.messages.Texts());
  EXPECT_EQ(t.AvailableTitles(), (std::vector<std::string>{"Douglas DC-3", "Library A320"}));
}

TEST(InstallDownload, ADownloadAnotherAvimorInstallsIsRefused) {
  InstallTest t;
  const fs::path download = test::MakeDownload(t.Downloads(), "Pack", DownloadFormat::Zip, kPack);
  // Stands for a second running copy. The claim is named after the download, Pack.zip giving
  // Pack.download, and its text reappears in the message. It has to stay alive until Install
  // returns.
  const WorkOwner other(t.ArchiveHost() / "Pack.download", "installing Pack.zip");
  ASSERT_TRUE(other.Owned());
  EXPECT_TRUE(t.Install(download).installed.empty());
  EXPECT_TRUE(test::FilesBelow(t.AircraftHost()).empty());
  EXPECT_EQ(t.messages.Texts(),
            std::vector<std::string>{"Another Avimor is installing Pack.zip. Install has changed nothing."});
}

// Asks to stop once the unpacking has reported a share of at least `stopAt`.
class StoppingProgress : public ParkingProgress {
 public:
  explicit StoppingProgress(double stopAt) : stopAt_(stopAt) {}
  void StepBegun(ParkingStep step) override { steps.push_back(step); }
  void ShareDone(double share) override { last = share; }
  // Depends on the latest share alone, so a stop is asked for only after ShareDone has reported
  // enough. As `last` starts at 0, a limit of 0 would ask at once.
  bool StopRequested() override { return last >= stopAt_; }
  std::vector<ParkingStep> steps;
  double last = 0;

 private:
  double stopAt_;
};

TEST(InstallDownload, StoppedWhileUnpackingInstallsNothing) {
  InstallTest t;
  const fs::path download = test::MakeDownload(t.Downloads(), "Pack", DownloadFormat::Zip, kPack);
  StoppingProgress stopping(0.1);
  const InstallOutcome outcome =
      InstallDownload(t.workspace, FindDownloadContents(download), InstallMode::Installed, &stopping);
  EXPECT_TRUE(outcome.installed.empty());
  EXPECT_TRUE(test::FilesBelow(t.AircraftHost()).empty());
  // The archive folder is where the claim on a download is kept, so this also shows that a stopped
  // install leaves no claim file there.
  EXPECT_TRUE(test::FilesBelow(t.ArchiveHost()).empty());
  EXPECT_EQ(stopping.steps, std::vector<ParkingStep>{ParkingStep::kUnpacking});

  // Shares end at 1.0, so a limit of 2 is never reached. Installing the same download in full also
  // shows that the stopped attempt does not stand in the way of a later one.
  StoppingProgress watching(2);
  EXPECT_EQ(InstallDownload(t.workspace, FindDownloadContents(download), InstallMode::Installed, &watching)
                .installed,
            (std::vector<std::string>{"Cub", "Dc3"}));
  EXPECT_EQ(watching.steps,
            (std::vector<ParkingStep>{ParkingStep::kUnpacking, ParkingStep::kMovingIntoPlace}));
  EXPECT_DOUBLE_EQ(watching.last, 1.0);
}

}  // namespace
}  // namespace avimor

namespace avimor {
namespace {

struct GaugesRow {
  std::string name;
  std::string aircraft;  // the aircraft folder below the test's folder
  std::string existing;  // a Gauges folder already there, or ""
  std::string gauges;    // where the gauges go
  friend void PrintTo(const GaugesRow& row, std::ostream* out) { *out << row.name; }
};

class GaugesFolderTest : public testing::TestWithParam<GaugesRow> {};

TEST_P(GaugesFolderTest, IsTheSimulatorsOwn) {
  test::TempDir dir;
  fs::create_directories(dir / GetParam().aircraft);
  if (!GetParam().existing.empty()) {
    fs::create_directories(dir / GetParam().existing);
  }
  EXPECT_EQ(GaugesFolderBeside(dir / GetParam().aircraft), dir / GetParam().gauges);
  EXPECT_EQ(GaugesFolderBeside(dir / GetParam().aircraft / ""), dir / GetParam().gauges);
}

INSTANTIATE_TEST_SUITE_P(
    Simulators, GaugesFolderTest,
    testing::Values(GaugesRow{"BesideAircraft", "FS2002/Aircraft", "", "FS2002/Gauges"},
                    GaugesRow{"InItsOwnCapitals", "FS2002/Aircraft", "FS2002/GAUGES", "FS2002/GAUGES"},
                    GaugesRow{"FsxBesideSimObjects", "FSX/SimObjects/Airplanes", "", "FSX/Gauges"},
                    GaugesRow{"FsxRotorcraftInOtherCapitals", "FSX/simobjects/Rotorcraft", "FSX/gauges",
                              "FSX/gauges"}),
    [](const testing::TestParamInfo<GaugesRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor
