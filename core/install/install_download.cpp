#include "core/install/install_download.h"

#include <algorithm>
#include <list>
#include <memory>
#include <optional>
#include <set>

#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/listed_config.h"
#include "core/install/entry_names.h"
#include "core/install/install_space.h"
#include "core/parking/folder_claim.h"
#include "core/parking/folder_tree.h"
#include "core/parking/mothball.h"
#include "core/parking/staging_folder.h"
#include "core/parking/work_owner.h"
#include "core/simulators/aircraft_roots.h"
#include "core/text_compare.h"
#include "platform/archive/unpack_entry.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

class Installer {
 public:
  Installer(Workspace& workspace, const DownloadContents& contents, InstallMode mode,
            ParkingProgress* progress)
      : ws_(workspace),
        contents_(contents),
        mode_(mode),
        progress_(progress),
        aircraftFolder_(ws_.drives.ToHost(ws_.settings.m_Cur.m_AircraftFolder)),
        archiveFolder_(ws_.drives.ToHost(ws_.settings.m_Cur.m_ArchiveFolder)),
        work_(archiveFolder_ / (platform::DownloadBaseName(contents_.download) + ".download")) {}

  // The staging folder is owned as Mothball and Roll Out own theirs, under a name of the download's
  // own in the archive folder, so that a start while this runs leaves it alone and a start after a
  // crash removes it; it goes when the install ends, however it ends.
  InstallOutcome Run() {
    ChooseAircraft();
    if (NothingToInstall() || !RoomForAll()) {
      return std::move(outcome_);
    }
    owner_.emplace(work_, "installing " + contents_.download.filename().string());
    if (const std::string refusal = owner_->Refusal("Install"); !refusal.empty()) {
      Refuse(refusal);
      return std::move(outcome_);
    }
    ClaimFolders();
    if (NothingToInstall()) {
      return std::move(outcome_);
    }
    staging_.emplace(aircraftFolder_, work_);
    if (progress_) {
      progress_->StepBegun(ParkingStep::kUnpacking);
    }
    if (!Unpack()) {
      outcome_.result = Outcome::Refused({});  // stopped: nothing is installed
      return std::move(outcome_);
    }
    // Every file unpacked is on disk before any is moved into place.
    if (!platform::SyncFileSystemOf(staging_->Folder())) {
      Record(ShowFailure(ws_.messages, "Unable to write what " + contents_.download.filename().string() +
                                           " holds to disk. Nothing has been installed."));
      return std::move(outcome_);
    }
    if (progress_) {
      progress_->StepBegun(ParkingStep::kMovingIntoPlace);
    }
    Place();
    return std::move(outcome_);
  }

 private:
  void ChooseAircraft() {
    for (std::size_t i = 0; i < contents_.aircraft.size(); ++i) {
      const FoundAircraft& aircraft = contents_.aircraft[i];
      std::string refusal = aircraft.refusal;
      if (refusal.empty() && mode_ == InstallMode::Mothballed && !HoldsListedConfig(i)) {
        refusal = UnlistedFolderProblem(aircraft.folder) +
                  " It has not been installed; install it into the aircraft folder instead.";
      }
      if (refusal.empty()) {
        refusal = AlreadyThere(aircraft.folder);
      }
      if (!refusal.empty()) {
        Refuse(refusal);
      }
      wanted_.push_back(refusal.empty());
      if (refusal.empty()) {
        total_ += aircraft.bytes;
      }
    }
    for (const FoundGauge& gauge : contents_.gauges) {
      total_ += gauge.bytes;
    }
  }

  // True when the aircraft holds the aircraft.cfg by which its mothball archive would be listed.
  bool HoldsListedConfig(std::size_t index) const {
    return std::any_of(contents_.places.begin(), contents_.places.end(), [&](const auto& stored) {
      const EntryPlace& place = stored.second;
      return place.kind == EntryPlace::Aircraft && place.index == index && !place.isFolder &&
             IsListedConfig(place.relative);
    });
  }

  bool NothingToInstall() const {
    return std::none_of(wanted_.begin(), wanted_.end(), [](bool w) { return w; }) && contents_.gauges.empty();
  }

  // Each aircraft folder name is held until its aircraft is in place, so that no other Avimor puts
  // the same folder in other capitals beside it meanwhile; an aircraft whose name another holds is
  // refused. As mothballed, the archive's own owner does that.
  void ClaimFolders() {
    if (mode_ == InstallMode::Mothballed) {
      return;
    }
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
      if (!wanted_[i]) {
        continue;
      }
      const std::string& folder = contents_.aircraft[i].folder;
      const FolderClaim& claim = claims_.emplace_back(aircraftFolder_, folder,
                                                      "installing " + contents_.download.filename().string());
      if (!claim.Held()) {
        Refuse(claim.Refusal(folder + " has not been installed."));
        wanted_[i] = false;
      }
    }
  }

  // Everything wanted is staged in the aircraft folder; as mothballed, its archives are written in
  // the archive folder while the staged folders are still there. False, with the message shown,
  // when a disk cannot take that.
  bool RoomForAll() {
    const std::uint64_t declared = DeclaredBytes(contents_, wanted_);
    std::vector<SpaceNeed> needs = {{aircraftFolder_, ws_.settings.m_Cur.m_AircraftFolder, declared}};
    if (mode_ == InstallMode::Mothballed) {
      needs.push_back({archiveFolder_, ws_.settings.m_Cur.m_ArchiveFolder, declared});
    }
    if (const std::string refusal = WhyNoRoom(contents_.download, needs); !refusal.empty()) {
      Refuse(refusal);
      return false;
    }
    // Entries whose size the download leaves open (RAR 5 may) share what is left beyond that.
    if (const auto space = platform::DiskSpaceOf(aircraftFolder_)) {
      const std::uint64_t kept = declared + kInstallSpareBytes;
      undeclaredRoom_ = space->freeBytes > kept ? space->freeBytes - kept : 0;
    }
    return true;
  }

  std::string AlreadyThere(const std::string& folder) const {
    if (mode_ == InstallMode::Mothballed) {
      if (const std::string existing = ExistingName(archiveFolder_, ArchiveFileName(folder));
          !existing.empty()) {
        return "The archive folder already holds " + existing + ". " + folder + " has not been installed.";
      }
      return {};
    }
    // Another root holding the name would give two folders one archive name, and the simulator two
    // aircraft of one name.
    const std::vector<std::string> roots = AircraftRoots(ws_.settings.m_Cur);
    for (std::size_t root = 0; root < roots.size(); ++root) {
      const fs::path host = root == 0 ? aircraftFolder_ : ws_.drives.ToHost(roots[root]);
      if (const std::string existing = ExistingName(host, folder); !existing.empty()) {
        const std::string where = root == 0 ? std::string() : roots[root] + " ";
        return "The aircraft folder " + where + "already holds " + existing + ". " + folder +
               " has not been installed.";
      }
    }
    return {};
  }

  fs::path Staged() const { return staging_->Folder() / "aircraft"; }
  fs::path StagedAircraft(std::size_t index) const { return Staged() / contents_.aircraft[index].folder; }
  fs::path StagedGauge(std::size_t index) const {
    return staging_->Folder() / "gauges" / contents_.gauges[index].name;
  }

  // One pass over the download, each entry written where its place says. False when the user
  // stopped it.
  bool Unpack() {
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
      if (wanted_[i]) {
        MakeFolder(StagedAircraft(i));
      }
    }
    MakeFolder(staging_->Folder() / "gauges");
    const std::unique_ptr<platform::DownloadSource> source = platform::OpenDownload(contents_.download);
    platform::DownloadEntry entry;
    while (source->NextEntry(entry)) {
      const auto place = contents_.places.find(entry.name);
      if (place == contents_.places.end()) {
        continue;
      }
      const EntryPlace& where = place->second;
      if (where.kind == EntryPlace::Aircraft && !wanted_[where.index]) {
        continue;
      }
      const fs::path target = where.kind == EntryPlace::Gauge
                                  ? StagedGauge(where.index)
                                  : PathUnder(StagedAircraft(where.index), where.relative);
      if (where.isFolder) {
        MakeFolder(target);
      } else {
        MakeFolder(target.parent_path());
        try {
          WriteEntry(*source, entry, target);
        } catch (const platform::DownloadEntryTooLarge&) {
          RefuseTooLarge(where, entry);
        }
      }
      if (progress_ && progress_->StopRequested()) {
        return false;
      }
    }
    return true;
  }

  void Refuse(const std::string& text) { Record(ShowRefusal(ws_.messages, text)); }

  // The install's result is its gravest step: a failure stands over any refusal, a refusal over done.
  void Record(Outcome step) {
    if (step.IsDone() || outcome_.result.kind() == Outcome::Kind::kFailed) {
      return;
    }
    outcome_.result = std::move(step);
  }

  void MakeFolder(const fs::path& folder) {
    if (!platform::MakeFolderPath(folder)) {
      throw platform::FileError("Unable to create the folder " + folder.string() + ".");
    }
  }

  void WriteEntry(platform::DownloadSource& source, const platform::DownloadEntry& entry,
                  const fs::path& target) {
    const std::uint64_t most =
        entry.sizeKnown ? kMaxInstalledFileSize : std::min(kMaxInstalledFileSize, undeclaredRoom_);
    platform::UnpackEntry(source, entry, target, most, [&](std::uint64_t bytes) {
      done_ += bytes;
      if (!entry.sizeKnown) {
        undeclaredRoom_ -= std::min(undeclaredRoom_, bytes);
      }
    });
    if (progress_ && total_ > 0) {
      progress_->ShareDone(static_cast<double>(done_) / static_cast<double>(total_));
    }
  }

  // An entry that ran past its declared size (or past the room left) was stopped there: the rest of
  // the download is still read, and only what it belongs to is left out, with what was staged of it.
  void RefuseTooLarge(const EntryPlace& where, const platform::DownloadEntry& entry) {
    const std::string why = ShownName(entry.name) + " holds more than " +
                            (entry.sizeKnown ? "the " + std::to_string(entry.size) + " bytes it declares."
                                             : "the disk has room for.");
    if (where.kind == EntryPlace::Gauge) {
      gaugeRefused_.insert(where.index);
      Refuse("The gauge " + contents_.gauges[where.index].name + " has not been copied: " + why);
      return;
    }
    wanted_[where.index] = false;
    RemoveOwnTree(StagedAircraft(where.index));
    Refuse(ShownName(contents_.aircraft[where.index].folder) + " cannot be installed: " + why);
  }

  void Place() {
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
      if (wanted_[i] && PlaceAircraft(i)) {
        outcome_.installed.push_back(contents_.aircraft[i].folder);
        outcome_.titles.insert(outcome_.titles.end(), contents_.aircraft[i].titles.begin(),
                               contents_.aircraft[i].titles.end());
      }
    }
    PlaceGauges();
  }

  bool PlaceAircraft(std::size_t index) {
    const std::string& folder = contents_.aircraft[index].folder;
    // Another program may have made the folder while this one unpacked.
    if (const std::string refusal = AlreadyThere(folder); !refusal.empty()) {
      Refuse(refusal);
      return false;
    }
    if (mode_ == InstallMode::Mothballed) {
      Outcome written = WriteMothballArchive(ws_, Staged(), folder, archiveFolder_);
      const bool done = written.IsDone();
      Record(std::move(written));
      return done;
    }
    if (!platform::RenamePath(StagedAircraft(index), aircraftFolder_ / folder)) {
      Record(ShowFailure(ws_.messages, "Unable to move " + folder +
                                           " into the aircraft folder. It has not been installed."));
      return false;
    }
    platform::SyncPath(aircraftFolder_);
    return true;
  }

  void PlaceGauges() {
    if (contents_.gauges.empty()) {
      return;
    }
    const fs::path gauges = GaugesFolderBeside(aircraftFolder_);
    MakeFolder(gauges);
    for (std::size_t i = 0; i < contents_.gauges.size(); ++i) {
      if (gaugeRefused_.contains(i)) {
        continue;
      }
      const std::string& name = contents_.gauges[i].name;
      if (const std::string existing = ExistingName(gauges, name); !existing.empty()) {
        if (!platform::SameFileBytes(gauges / existing, StagedGauge(i))) {
          ws_.messages.ShowNote("The Gauges folder already holds a different " + existing +
                                ". It has been kept; the download's " + name + " has not been copied.");
        }
        continue;
      }
      if (!platform::RenamePath(StagedGauge(i), gauges / name)) {
        Record(ShowFailure(ws_.messages, "Unable to copy the gauge " + name + " into the Gauges folder."));
        continue;
      }
      outcome_.gaugesCopied.push_back(name);
    }
    platform::SyncPath(gauges);
  }

  Workspace& ws_;
  const DownloadContents& contents_;
  InstallMode mode_;
  ParkingProgress* progress_;
  fs::path aircraftFolder_;
  fs::path archiveFolder_;
  fs::path work_;
  // Declared in this order so that the staging folder goes before its owner lets go.
  std::optional<WorkOwner> owner_;
  std::list<FolderClaim> claims_;
  std::optional<StagingFolder> staging_;
  std::vector<bool> wanted_;
  std::set<std::size_t> gaugeRefused_;
  std::uint64_t undeclaredRoom_ = kMaxInstalledFileSize;
  std::uint64_t total_ = 0;
  std::uint64_t done_ = 0;
  InstallOutcome outcome_;
};

}  // namespace

fs::path GaugesFolderBeside(const fs::path& aircraftFolder) {
  fs::path simulator =
      (aircraftFolder.has_filename() ? aircraftFolder : aircraftFolder.parent_path()).parent_path();
  // FSX keeps its aircraft a level deeper, in the folders of SimObjects; its Gauges folder is
  // beside SimObjects.
  if (EqualsNoCase(simulator.filename().string(), kSimObjectsFolder)) {
    simulator = simulator.parent_path();
  }
  return simulator / platform::MatchFolderEntry(simulator, "Gauges");
}

InstallOutcome InstallDownload(Workspace& workspace, const DownloadContents& contents, InstallMode mode,
                               ParkingProgress* progress) {
  return Installer(workspace, contents, mode, progress).Run();
}

}  // namespace avimor
