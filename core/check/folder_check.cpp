// The aircraft folders' part of the check.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/file_lines.h"
#include "core/check/aircraft_check.h"
#include "core/check/livery_check.h"
#include "core/check/name_clashes.h"
#include "core/panels/panel_config.h"
#include "core/panels/panel_users.h"
#include "core/parking/folder_tree.h"
#include "core/parking/mothball_journal.h"
#include "core/parking/name_checks.h"
#include "core/shown_text.h"
#include "core/simulators/aircraft_roots.h"
#include "core/text_compare.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// The first title line of the file that begins with blanks, without them: the simulator takes only
// a line that begins with "title" for a title, so it never sees this one. Empty when there is none.
std::string IndentedTitleLine(const fs::path& file) {
  FileLines lines;
  if (!lines.Open(file)) {
    return {};
  }
  std::string line;
  while (lines.ReadLine(line)) {
    if (IsEndMarkerLine(line)) {
      break;
    }
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == 0 || start == std::string::npos) {
      continue;
    }
    const std::string_view rest = std::string_view(line).substr(start);
    const std::size_t sign = rest.find_first_not_of(" \t", 5);
    if (StartsWithNoCase(rest, "title") && sign != std::string_view::npos && rest[sign] == '=') {
      return std::string(rest);
    }
  }
  return {};
}

class FolderChecker {
 public:
  // Checks one aircraft root of the simulator; its findings name the aircraft of a root other than
  // the main one with the root's record in front ("SimObjects\Rotorcraft\Bell 206").
  FolderChecker(const platform::DriveMap& drives, const SimPaths& sim, std::string root)
      : drives_(drives),
        sim_(sim),
        root_(std::move(root)),
        shownRoot_(RootRecord(sim, root_)),
        host_(drives.ToHost(root_)) {}

  std::vector<Finding> Run() {
    const auto entries = host_.empty() ? std::nullopt : platform::ListFolder(host_);
    if (!entries) {
      return {};
    }
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : *entries) {
      names.push_back(entry.name);
      if (entry.isLink) {
        Add(FindingKind::kSymbolicLink, entry.name,
            "Put the folder itself in place of the link: Mothball refuses a folder that is a link.");
      } else if (entry.isFolder && IsStagingFolderName(entry.name)) {
        Add(FindingKind::kUnfinishedWork, entry.name,
            "A Roll Out was cut short here, or another Avimor is unpacking now. When no other Avimor runs, "
            "start Avimor again: it cleans up what is its own.");
      } else if (entry.isFolder) {
        CheckFolder(entry.name);
      }
    }
    for (const auto& [first, second] : NamesDifferingInCapitals(names)) {
      Add(FindingKind::kCapitalsOnly, first + ", " + second,
          "The simulator sees only one of these folders: rename one of them.");
    }
    for (const auto& [title, folders] : titleFolders_) {
      if (folders.size() > 1) {
        Add(FindingKind::kSameTitle, title,
            "The title is in the folders " + JoinedNames(folders) +
                ": the simulator and Avimor find only one of them. Change the title in the others.");
      }
    }
    return std::move(findings_);
  }

 private:
  void Add(FindingKind kind, const std::string& aircraft, std::string advice) {
    findings_.push_back({kind, shownRoot_ + aircraft, std::move(advice)});
  }

  void CheckFolder(const std::string& name) {
    const std::string folder = root_ + name;
    std::vector<std::string> titles;
    std::vector<std::string> panelLines;
    if (ReadTitles(name, folder, titles, panelLines)) {
      for (const std::string& title : titles) {
        std::vector<std::string>& folders = titleFolders_[title];
        if (std::find(folders.begin(), folders.end(), name) == folders.end()) {
          folders.push_back(name);
        }
      }
      CheckPanels(name, folder, titles.size(), panelLines);
      CheckFltsimSections(name, folder);
    }
    CheckTree(name);
  }

  // The liveries of the folder's aircraft.cfg, read as the list reads it. An aircraft.csl is left
  // out: other programs read those libraries, by their own rules.
  void CheckFltsimSections(const std::string& name, const std::string& folder) {
    FileLines file;
    const auto entries = platform::ListFolder(host_ / name);
    if (!entries || !file.Open(drives_.ToHost(folder + "\\" + std::string(kListedConfigName)))) {
      return;
    }
    std::string text;
    try {
      for (std::string line; file.ReadLine(line);) {
        text += line + '\n';
      }
    } catch (const platform::FileError&) {
      return;  // the titles were read a moment ago: a file failing now is left to the next check
    }
    std::vector<std::string> folders;
    for (const platform::FolderEntry& entry : *entries) {
      if (entry.isFolder || entry.isLink) {  // a link has a finding of its own
        folders.push_back(entry.name);
      }
    }
    for (Finding& finding : CheckLiveries(name, text, folders)) {
      findings_.push_back(std::move(finding));
    }
  }

  // Reads the titles of the folder's aircraft.cfg (its aircraft.csl when it has none); false, with
  // the finding added, when there is nothing to read.
  bool ReadTitles(const std::string& name, const std::string& folder, std::vector<std::string>& titles,
                  std::vector<std::string>& panelLines) {
    const fs::path config = drives_.ToHost(folder + "\\" + std::string(kListedConfigName));
    const fs::path library = drives_.ToHost(folder + "\\" + std::string(kLibraryConfigName));
    std::error_code error;
    const bool present = fs::exists(fs::symlink_status(config, error));
    FileLines file;
    std::string indented;
    if (!present && !file.Open(library)) {
      Add(FindingKind::kNoConfig, name,
          "The folder has no aircraft.cfg, so neither the simulator nor Avimor lists it: add one, or move "
          "the folder out of the aircraft folder.");
      return false;
    }
    try {
      if (present && !file.Open(config)) {
        throw platform::FileError("cannot be opened");
      }
      titles.resize(static_cast<std::size_t>(GetAcftNames(file, titles, panelLines)));
      indented = IndentedTitleLine(present ? config : library);
    } catch (const platform::FileError&) {
      Add(FindingKind::kUnreadableConfig, name,
          "Its aircraft.cfg cannot be read: replace it with a good copy, for instance from the download.");
      return false;
    }
    if (!indented.empty()) {
      Add(FindingKind::kNoTitle, name,
          "Its " + std::string(present ? kListedConfigName : kLibraryConfigName) + " has the title line \"" +
              ShownText(indented) +
              "\" indented, and the simulator does not read a title line that begins with blanks: remove "
              "them, or the simulator cannot show that aircraft by name and Avimor cannot list it.");
    } else if (titles.empty() || std::find(titles.begin(), titles.end(), kUnnamedTitle) != titles.end()) {
      Add(FindingKind::kNoTitle, name,
          "Its aircraft.cfg has an aircraft without a title= line: give it one, or the simulator cannot "
          "show it by name and Avimor cannot mothball it.");
    }
    return true;
  }

  void CheckPanels(const std::string& name, const std::string& folder, std::size_t titleCount,
                   const std::vector<std::string>& panelLines) {
    std::set<std::string> checked;
    for (std::size_t k = 0; k < titleCount; ++k) {
      const std::string panelCfg =
          OwnPanelFolder(folder + "\\", PanelLineAt(panelLines, static_cast<int>(k))) +
          std::string(kPanelCfgName);
      if (!checked.insert(panelCfg).second || ReadPanelKind(drives_, panelCfg) != PanelKind::kAlias) {
        continue;
      }
      const std::string panel = ResolvePanel(drives_, panelCfg, root_);
      std::error_code error;
      if (!fs::is_directory(drives_.ToHost(root_ + panel), error)) {
        Add(FindingKind::kMissingPanelFolder, name, MissingPanelAdvice(panel));
      }
    }
  }

  // A panel whose aircraft was mothballed is in that aircraft's archive: rolling it out brings
  // the panel back.
  std::string MissingPanelAdvice(const std::string& panel) const {
    const std::string archive = sim_.m_ArchiveFolder.empty()
                                    ? std::string()
                                    : ArchiveHoldingPanel(drives_.ToHost(sim_.m_ArchiveFolder), panel);
    if (archive.empty()) {
      return "Its panel is an alias of " + panel +
             ", which does not exist: the simulator shows no panel. Choose another panel with Panels.";
    }
    return "Its panel is an alias of " + panel + ", which is mothballed in the archive " + archive +
           ": the simulator shows no panel until it is rolled out. Roll out the aircraft of " + archive +
           ", or choose another panel with Panels.";
  }

  // What Mothball would meet in the folder's files.
  void CheckTree(const std::string& name) {
    const FolderRecord record = RecordFolderTree(host_, name);
    if (!record.link.empty()) {
      Add(FindingKind::kSymbolicLink, name,
          record.link +
              " is a symbolic link, which Mothball refuses: put the file or folder itself in its "
              "place.");
    }
    for (const std::string& file : record.files) {
      if (platform::IsReadOnly(HostPath(host_, file))) {
        Add(FindingKind::kReadOnlyFile, name,
            file + " is read-only, so Mothball cannot delete it: clear its read-only attribute.");
      }
    }
    if (const auto problem = FolderNameProblem(host_, name)) {
      Add(FindingKind::kCapitalsOnly, name, *problem + " Rename one of them before you mothball it.");
    }
  }

  const platform::DriveMap& drives_;
  const SimPaths& sim_;
  std::string root_;
  std::string shownRoot_;
  fs::path host_;
  std::map<std::string, std::vector<std::string>> titleFolders_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckAircraftFolders(const platform::DriveMap& drives, const SimPaths& sim) {
  std::vector<Finding> findings;
  for (const std::string& root : AircraftRoots(sim)) {
    std::vector<Finding> inRoot = FolderChecker(drives, sim, root).Run();
    findings.insert(findings.end(), std::make_move_iterator(inRoot.begin()),
                    std::make_move_iterator(inRoot.end()));
  }
  return findings;
}

std::vector<Finding> CheckAircraft(const platform::DriveMap& drives, const SimPaths& sim) {
  std::vector<Finding> findings = CheckAircraftFolders(drives, sim);
  std::vector<Finding> archives = CheckArchives(drives.ToHost(sim.m_ArchiveFolder));
  findings.insert(findings.end(), archives.begin(), archives.end());
  return findings;
}

}  // namespace avimor
