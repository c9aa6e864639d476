#include "core/panels/panel_config.h"

#include <filesystem>

#include "core/catalogue/file_lines.h"
#include "core/text_compare.h"
#include "platform/files/files.h"
#include "platform/files/pending_file.h"

namespace avimor {
namespace {

constexpr std::string_view kOwnPanelHeader = "[Window Titles]";
constexpr std::string_view kAliasHeader = "[fltsim]";
constexpr std::string_view kAliasKey = "alias";
constexpr std::string_view kAliasPrefix = "alias=";

// Opens a Windows-form path; false when it maps to no host file or cannot be read.
bool OpenLines(FileLines& lines, const platform::DriveMap& drives, std::string_view path) {
  const std::filesystem::path host = drives.ToHost(path);
  return !host.empty() && lines.Open(host);
}

// Reads up to the first whole-line header; the lines after it are left unread.
PanelKind ReadToFirstHeader(LineSource& lines) {
  std::string line;
  while (lines.ReadLine(line)) {
    if (EqualsNoCase(line, kAliasHeader)) {
      return PanelKind::kAlias;
    }
    if (EqualsNoCase(line, kOwnPanelHeader)) {
      return PanelKind::kOwnPanel;
    }
  }
  return PanelKind::kNeither;
}

// The panel name an alias line holds: the line less "alias=" (six characters, taken as they
// stand), with the final backslash back on.
std::string AliasPanelOf(const std::string& line) {
  return (line.size() > kAliasPrefix.size() ? line.substr(kAliasPrefix.size()) : std::string()) + '\\';
}

// The first alias line among the rest of the lines, across any further section headers.
std::optional<std::string> FindAliasPanel(LineSource& lines) {
  std::string line;
  while (lines.ReadLine(line)) {
    if (StartsWithNoCase(line, kAliasKey)) {
      return AliasPanelOf(line);
    }
  }
  return std::nullopt;
}

// The lines of a file for which `pick` gives a value, in file order.
template <typename Pick>
std::optional<std::vector<std::string>> CollectLines(const platform::DriveMap& drives, std::string_view path,
                                                     Pick pick) {
  FileLines lines;
  if (!OpenLines(lines, drives, path)) {
    return std::nullopt;
  }
  std::vector<std::string> picked;
  std::string line;
  while (lines.ReadLine(line)) {
    if (std::optional<std::string> value = pick(line)) {
      picked.push_back(std::move(*value));
    }
  }
  return picked;
}

std::optional<std::string> GaugeReference(const std::string& line) {
  constexpr std::size_t kReferenceStart = 8;  // after "gaugeNN="
  if (!line.starts_with("gauge")) {
    return std::nullopt;
  }
  const std::size_t comma = line.find(',', kReferenceStart - 1);
  if (comma == std::string::npos || comma < kReferenceStart) {
    return std::string();
  }
  return line.substr(kReferenceStart, comma - kReferenceStart);
}

}  // namespace

std::string OwnPanelFolder(std::string_view aircraftFolder, std::string_view panelValue) {
  std::string folder(aircraftFolder);
  folder += "panel";
  if (!panelValue.empty()) {
    folder += '.';
    folder += panelValue;
  }
  return folder + '\\';
}

std::string ResolvePanel(const platform::DriveMap& drives, std::string_view ownPanelCfg,
                         std::string_view aircraftFolder) {
  FileLines lines;
  if (!OpenLines(lines, drives, ownPanelCfg)) {
    return std::string(ownPanelCfg);
  }
  switch (ReadToFirstHeader(lines)) {
    case PanelKind::kAlias:
      return FindAliasPanel(lines).value_or(std::string(ownPanelCfg));
    case PanelKind::kOwnPanel:
      if (ownPanelCfg.size() >= aircraftFolder.size() + kPanelCfgName.size()) {
        return std::string(ownPanelCfg.substr(
            aircraftFolder.size(), ownPanelCfg.size() - aircraftFolder.size() - kPanelCfgName.size()));
      }
      break;
    case PanelKind::kNeither:
      break;
  }
  return std::string(ownPanelCfg);
}

std::string GaugesPanelCfg(const platform::DriveMap& drives, std::string_view panelCfg,
                           std::string_view aircraftFolder) {
  if (ReadPanelKind(drives, panelCfg) != PanelKind::kAlias) {
    return std::string(panelCfg);
  }
  const std::string panel = ResolvePanel(drives, panelCfg, aircraftFolder);
  return panel == panelCfg ? panel : std::string(aircraftFolder) + panel + std::string(kPanelCfgName);
}

std::optional<PanelKind> ReadPanelKind(const platform::DriveMap& drives, std::string_view panelCfg) {
  FileLines lines;
  if (!OpenLines(lines, drives, panelCfg)) {
    return std::nullopt;
  }
  return ReadToFirstHeader(lines);
}

std::optional<bool> IsPanelFile(const platform::DriveMap& drives, std::string_view panelCfg) {
  const std::optional<PanelKind> kind = ReadPanelKind(drives, panelCfg);
  if (!kind) {
    return std::nullopt;
  }
  return *kind == PanelKind::kOwnPanel;
}

std::optional<PanelBackup> ReadPanelBackup(const platform::DriveMap& drives, std::string_view panelBak) {
  FileLines lines;
  if (!OpenLines(lines, drives, panelBak)) {
    return std::nullopt;
  }
  std::string line;
  while (lines.ReadLine(line)) {
    if (StartsWithNoCase(line, kAliasPrefix)) {
      return PanelBackup{PanelKind::kAlias, AliasPanelOf(line)};
    }
    if (StartsWithNoCase(line, kOwnPanelHeader)) {
      return PanelBackup{PanelKind::kOwnPanel, {}};
    }
  }
  return PanelBackup{};
}

std::optional<std::vector<std::string>> ReadFileComments(const platform::DriveMap& drives,
                                                         std::string_view panelCfg) {
  return CollectLines(drives, panelCfg, [](const std::string& line) -> std::optional<std::string> {
    return line.starts_with("//") ? std::optional(line) : std::nullopt;
  });
}

std::optional<std::vector<std::string>> ReadGaugeNames(const platform::DriveMap& drives,
                                                       std::string_view panelCfg) {
  return CollectLines(drives, panelCfg, GaugeReference);
}

bool WritePanelAlias(const platform::DriveMap& drives, std::string_view panelCfg, std::string_view panelName,
                     const std::function<bool()>& beforeReplacing) {
  const std::filesystem::path host = drives.ToHost(panelCfg);
  if (host.empty()) {
    return false;
  }
  // Written as bytes: the value must end the file without a line end, as the simulators expect.
  std::string text = std::string(kAliasHeader) + "\r\n" + std::string(kAliasPrefix);
  text += panelName.substr(0, panelName.empty() ? 0 : panelName.size() - 1);
  // The alias is on disk before the file it replaces is touched, so a full disk leaves that file
  // as it was.
  platform::PendingFile alias(host, text);
  if (!alias.Written() || !beforeReplacing()) {
    return false;
  }
  // Windows refuses to open a read-only file for writing, also for an administrator. A panel.cfg
  // linked to another aircraft's file is replaced, never written through: that file belongs to
  // the other aircraft.
  std::error_code error;
  const bool readOnly = !std::filesystem::is_symlink(host, error) && platform::IsReadOnly(host);
  return !readOnly && alias.Commit();
}

std::string ErrorOpeningText(std::string_view path) {
  return "Error opening " + std::string(path);
}

}  // namespace avimor
