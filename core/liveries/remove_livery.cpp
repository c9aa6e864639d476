#include "core/liveries/remove_livery.h"

#include <algorithm>
#include <optional>

#include "core/catalogue/fltsim_sections.h"
#include "core/liveries/cfg_replacement.h"
#include "core/liveries/livery_aircraft.h"
#include "core/liveries/livery_archive.h"
#include "core/liveries/livery_list.h"
#include "core/liveries/section_edits.h"
#include "core/liveries/texture_folder.h"
#include "core/parking/deletable_tree.h"
#include "core/parking/folder_claim.h"
#include "core/parking/folder_tree.h"
#include "core/parking/staging_folder.h"
#include "core/parking/work_owner.h"
#include "core/text_compare.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kNothingChanged = "Remove Livery has changed nothing.";

class LiveryRemover {
 public:
  explicit LiveryRemover(Workspace& workspace) : ws_(workspace) {}

  LiveryOutcome Run(std::string_view title) {
    const ClaimedAircraft claimed(ws_, title, "removing a livery of ", kNothingChanged);
    if (!claimed.Refusal().empty()) {
      return {Outcome::Refused(claimed.Refusal()), {}, {}};
    }
    const LiveryAircraft& aircraft = claimed.Aircraft();
    const fs::path& cfg = claimed.Cfg();
    const std::vector<FltsimSection> sections = ReadFltsimSections(claimed.Text());
    const auto found = std::find_if(sections.begin(), sections.end(),
                                    [&](const FltsimSection& s) { return s.title == title; });
    if (found == sections.end()) {
      return Refuse(std::string(title) + " has no [fltsim.N] section in " + cfg.string() + ". " +
                    std::string(kNothingChanged));
    }
    if (sections.size() < 2) {
      return Refuse(std::string(title) + " is the only livery of " + aircraft.folder +
                    ", and an aircraft keeps at least one. To park the whole aircraft, Mothball it. " +
                    std::string(kNothingChanged));
    }
    const std::size_t index = static_cast<std::size_t>(found - sections.begin());
    return Park(aircraft, cfg, claimed.Text(), sections, index);
  }

 private:
  LiveryOutcome Refuse(std::string text) { return {ShowRefusal(ws_.messages, std::move(text)), {}, {}}; }

  // The texture folder goes with the section only when no other section reads it.
  static std::string FolderGoing(const LiveryAircraft& aircraft, const std::vector<FltsimSection>& sections,
                                 std::size_t index) {
    const std::string& value = sections[index].texture;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      if (i != index && EqualsNoCase(sections[i].texture, value)) {
        return {};
      }
    }
    const std::string name = TextureFolderName(value);
    return HoldsFolder(aircraft.Folder(), name) ? ExistingName(aircraft.Folder(), name) : std::string();
  }

  LiveryOutcome Park(const LiveryAircraft& aircraft, const fs::path& cfg, const std::string& text,
                     const std::vector<FltsimSection>& sections, std::size_t index) {
    const FltsimSection& section = sections[index];
    const std::string folder = FolderGoing(aircraft, sections, index);
    FolderRecord record;
    if (!folder.empty()) {
      record = RecordFolderTree(aircraft.Folder(), folder);
      if (!record.link.empty()) {
        return Refuse(record.link +
                      " is a symbolic link. Avimor does not park a texture folder that is or holds "
                      "a link. " +
                      std::string(kNothingChanged));
      }
      if (!record.unreadable.empty()) {
        return Refuse("Unable to read " + record.unreadable + ". " + std::string(kNothingChanged));
      }
      if (const std::optional<std::string> problem = DeletionProblem(aircraft.Folder(), folder, record)) {
        return Refuse(*problem + " " + std::string(kNothingChanged));
      }
    }
    const fs::path archiveFolder = ws_.drives.ToHost(ws_.settings.m_Cur.m_ArchiveFolder);
    const fs::path liveries = archiveFolder / platform::MatchFolderEntry(archiveFolder, kLiveriesFolder);
    if (!platform::MakeFolderPath(liveries)) {
      return Refuse("Unable to create the folder " + liveries.string() + ". " + std::string(kNothingChanged));
    }
    // The new aircraft.cfg is on disk before the archive is written: a disk without room for it
    // refuses with nothing written.
    CfgReplacement replacement(cfg, text, WithoutSection(text, sections, index));
    if (!replacement.Problem().empty()) {
      return Refuse(replacement.Problem() + " " + std::string(kNothingChanged));
    }
    const fs::path archive = NewLiveryArchive(liveries, aircraft.folder, section.texture);
    const std::string_view block = std::string_view(text).substr(section.begin, section.end - section.begin);
    if (std::string why = WriteLiveryArchive(ws_.zip, archive, aircraft.Folder(), folder, record, block);
        !why.empty()) {
      return Refuse(why + " " + std::string(kNothingChanged));
    }
    if (const std::string why = replacement.Commit(); !why.empty()) {
      std::error_code error;
      fs::remove(archive, error);
      return Refuse(why + " " + std::string(kNothingChanged));
    }
    if (!folder.empty() &&
        !TakeAway(aircraft, folder, record, archiveFolder / (archive.stem().string() + ".livery"))) {
      return {ShowFailure(ws_.messages, section.title + " is parked in " + archive.string() +
                                            ", but its folder " + folder + " could not be deleted wholly."),
              {section.title},
              Neighbour(sections, index)};
    }
    return {Outcome::Done(), {section.title}, Neighbour(sections, index)};
  }

  // The texture folder leaves the aircraft folder in one rename, into a staging folder that goes
  // when this ends; a crash leaves the staging folder, which the next start removes, never half a
  // texture folder under its name. False when something of it is left.
  static bool TakeAway(const LiveryAircraft& aircraft, const std::string& folder, const FolderRecord& record,
                       const fs::path& work) {
    const WorkOwner owner(work, "removing " + folder + " from " + aircraft.folder);
    if (owner.Owned()) {
      try {
        const StagingFolder staging(aircraft.aircraftFolder, work);
        if (platform::RenamePath(aircraft.Folder() / folder, staging.Folder() / folder)) {
          platform::SyncPath(aircraft.Folder());
          return true;
        }
      } catch (const platform::FileError&) {
        // No staging folder: the folder is deleted where it is.
      }
    }
    const bool deleted = DelTree(aircraft.Folder(), folder, record.files) == 0;
    platform::SyncPath(aircraft.Folder());
    return deleted;
  }

  static std::string Neighbour(const std::vector<FltsimSection>& sections, std::size_t index) {
    return sections[index + 1 < sections.size() ? index + 1 : index - 1].title;
  }

  Workspace& ws_;
};

}  // namespace

LiveryOutcome RemoveLivery(Workspace& workspace, std::string_view title) {
  return LiveryRemover(workspace).Run(title);
}

}  // namespace avimor
