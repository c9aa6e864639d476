#include "core/liveries/add_livery.h"

#include <optional>

#include "core/catalogue/fltsim_sections.h"
#include "core/install/install_space.h"
#include "core/liveries/cfg_replacement.h"
#include "core/liveries/livery_aircraft.h"
#include "core/liveries/livery_download.h"
#include "core/liveries/section_edits.h"
#include "core/liveries/unique_title.h"
#include "core/parking/folder_claim.h"
#include "core/parking/folder_tree.h"
#include "core/parking/staging_folder.h"
#include "core/parking/work_owner.h"
#include "platform/archive/download_source.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::string_view kNothingAdded = "No livery has been added.";

class LiveryAdder {
 public:
  LiveryAdder(Workspace& workspace, const fs::path& download) : ws_(workspace), download_(download) {}

  LiveryOutcome Run(std::string_view title) {
    const ClaimedAircraft claimed(ws_, title, "adding a livery to ", kNothingAdded);
    if (!claimed.Refusal().empty()) {
      return {Outcome::Refused(claimed.Refusal()), {}, {}};
    }
    const LiveryAircraft& aircraft = claimed.Aircraft();
    const std::string& text = claimed.Text();
    const LiveryDownload contents = ReadLiveryDownload(download_);
    if (!contents.refusal.empty()) {
      return Refuse(contents.refusal + " " + std::string(kNothingAdded));
    }
    if (contents.textures.empty()) {
      return Refuse(download_.filename().string() + " holds no texture folder (texture.NAME). " +
                    std::string(kNothingAdded));
    }
    for (const DownloadTexture& texture : contents.textures) {
      if (std::string refusal = AlreadyThere(aircraft, texture); !refusal.empty()) {
        return Refuse(refusal);
      }
    }
    // Checked as Install checks it, before anything is written.
    if (std::string refusal =
            WhyNoRoom(download_, {{aircraft.aircraftFolder, aircraft.root, contents.bytes}});
        !refusal.empty()) {
      return Refuse(refusal);
    }
    const std::vector<FltsimSection> sections = ReadFltsimSections(text);
    std::string added;
    if (std::string refusal = NewSections(text, sections, contents, added); !refusal.empty()) {
      return Refuse(refusal);
    }
    return Place(aircraft, contents, claimed.Cfg(), text, WithSectionsAdded(text, sections, added));
  }

 private:
  LiveryOutcome Refuse(std::string text) { return {ShowRefusal(ws_.messages, std::move(text)), {}, {}}; }

  static std::string AlreadyThere(const LiveryAircraft& aircraft, const DownloadTexture& texture) {
    const std::string existing = ExistingName(aircraft.Folder(), texture.folder);
    return existing.empty() ? std::string()
                            : "The aircraft folder " + aircraft.folder + " already holds " + existing + ". " +
                                  std::string(kNothingAdded);
  }

  // The sections for the download's texture folders, in its order; titles_ gets their titles.
  std::string NewSections(const std::string& text, const std::vector<FltsimSection>& sections,
                          const LiveryDownload& contents, std::string& added) {
    std::vector<std::string> taken;
    taken.reserve(sections.size() + contents.textures.size());
    for (const FltsimSection& section : sections) {
      taken.push_back(section.title);
    }
    std::vector<int> numbers;
    for (const DownloadTexture& texture : contents.textures) {
      LiveryBlock block;
      std::string wanted;
      if (texture.block) {
        block = *texture.block;
        wanted = BlockTitle(block).value_or(std::string());
      }
      if (wanted.empty() || !texture.block) {
        if (sections.empty()) {
          return "The aircraft.cfg has no [fltsim.N] section to make a section for " + texture.folder +
                 " from. " + std::string(kNothingAdded);
        }
        if (!texture.block) {
          block = BlockOfSection(text, sections.front());
        }
        wanted = sections.front().title + " " + texture.value;
      }
      const std::string title = UniqueTitle(wanted, taken);
      taken.push_back(title);
      SetBlockTitle(block, title);
      SetBlockTexture(block, texture.value);
      const int number = NextFreeNumber(sections, numbers);
      numbers.push_back(number);
      added += BlockText(number, block, LineEndOf(text));
      titles_.push_back(title);
    }
    return {};
  }

  // Staged whole, renamed in, and only then named by aircraft.cfg; a step that fails takes the
  // folders placed back out.
  LiveryOutcome Place(const LiveryAircraft& aircraft, const LiveryDownload& contents, const fs::path& cfg,
                      const std::string& oldText, const std::string& newText) {
    const fs::path archiveFolder = ws_.drives.ToHost(ws_.settings.m_Cur.m_ArchiveFolder);
    platform::MakeFolderPath(archiveFolder);
    const fs::path work = archiveFolder / (platform::DownloadBaseName(download_) + ".download");
    const WorkOwner owner(work, "adding the liveries of " + download_.filename().string());
    if (const std::string refusal = owner.Refusal("Add Livery"); !refusal.empty()) {
      return Refuse(refusal);
    }
    const StagingFolder staging(aircraft.aircraftFolder, work);
    UnpackTextures(contents, staging.Folder());
    // Everything is on disk before the first rename, so that only renames lie between a texture
    // folder in place and the section that names it.
    CfgReplacement replacement(cfg, oldText, newText);
    if (!replacement.Problem().empty()) {
      return Refuse(replacement.Problem() + " " + std::string(kNothingAdded));
    }
    std::vector<std::string> placed;
    std::string failure;
    for (const DownloadTexture& texture : contents.textures) {
      // Another program may have made the folder meanwhile.
      if (const std::string refusal = AlreadyThere(aircraft, texture); !refusal.empty()) {
        failure = refusal;
        break;
      }
      if (!platform::RenamePath(staging.Folder() / texture.folder, aircraft.Folder() / texture.folder)) {
        failure = "Unable to move " + texture.folder + " into " + aircraft.folder + ". " +
                  std::string(kNothingAdded);
        break;
      }
      placed.push_back(texture.folder);
    }
    platform::SyncPath(aircraft.Folder());
    if (failure.empty()) {
      if (const std::string why = replacement.Commit(); !why.empty()) {
        failure = why + " " + std::string(kNothingAdded);
      }
    }
    if (!failure.empty()) {
      for (const std::string& folder : placed) {
        platform::RenamePath(aircraft.Folder() / folder, staging.Folder() / folder);
      }
      return Refuse(failure);
    }
    return {Outcome::Done(), titles_, {}};
  }

  Workspace& ws_;
  fs::path download_;
  std::vector<std::string> titles_;
};

}  // namespace

LiveryOutcome AddLiveries(Workspace& workspace, std::string_view title, const fs::path& download) {
  return LiveryAdder(workspace, download).Run(title);
}

}  // namespace avimor
