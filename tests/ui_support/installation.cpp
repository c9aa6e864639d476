#include "tests/ui_support/installation.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <stdexcept>

#include "core/settings/settings_store.h"
#include "platform/registry/registry.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

std::string RegEscape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\' || c == '"') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

std::string SimFolder(SimId sim) {
  return "C:\\Sims\\" + std::string(SimText(sim));
}

// The simulator's aircraft folder below its installation folder, with slashes.
std::string HostAircraftFolder(SimId sim) {
  std::string folder(GetSimInfo(sim).aircraftFolder);
  folder.pop_back();
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return folder;
}

}  // namespace

std::string CfgText(const std::vector<TitleLine>& titles) {
  std::string text = "[version]\r\nmajor=1\r\n";
  for (std::size_t i = 0; i < titles.size(); ++i) {
    // Panel lines pair with titles by their order, so every title gets one, empty or not.
    text += "\r\n[fltsim." + std::to_string(i) + "]\r\ntitle=" + titles[i].title +
            "\r\npanel=" + titles[i].panel + "\r\n";
  }
  return text + "\r\n[forcefeedback]\r\ntitle=after the end marker\r\n";
}

std::string PictureBytes(int width, int height, unsigned rgb, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(rgb));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) {
    throw std::runtime_error(std::string("cannot encode a picture as ") + format);
  }
  return buffer.data().toStdString();
}

Installation::Installation(const fs::path& root) : root_(root) {
  MakePrefix(Prefix(), "");
  fs::create_directories(ConfigHome());
  fs::create_directories(WorkFolder());
  WriteSystemReg();
}

void Installation::InstallSim(SimId sim) {
  installed_.push_back(sim);
  fs::create_directories(AircraftFolder(sim));
  WriteSystemReg();
}

void Installation::WriteSystemReg() const {
  std::string body;
  int stamp = 0;
  for (const SimId sim : installed_) {
    const SimInfo& info = GetSimInfo(sim);
    // The installers are 32-bit programs: on a 64-bit prefix their keys live under Wow6432Node.
    const std::string_view key = info.installKey.substr(info.installKey.find('\\') + 1);
    body += "[Software\\\\Wow6432Node\\\\" + RegEscape(key) + "] " + std::to_string(1700000000 + stamp++) +
            "\n\"" + std::string(info.installValue) + "\"=\"" + RegEscape(SimFolder(sim)) + "\"\n\n";
  }
  WriteFile(Prefix() / "system.reg", Win64SystemReg(body));
}

fs::path Installation::AircraftFolder(SimId sim) const {
  return Prefix() / "drive_c" / "Sims" / std::string(SimText(sim)) / HostAircraftFolder(sim);
}

fs::path Installation::ArchiveFolder(SimId sim) const {
  return DefaultArchivesIn(Prefix(), SimText(sim));
}

std::string Installation::WindowsAircraftPath(SimId sim, std::string_view relative) const {
  return SimFolder(sim) + "\\" + std::string(GetSimInfo(sim).aircraftFolder) + std::string(relative);
}

std::string Installation::WindowsTempPath(std::string_view relative) const {
  return "C:\\windows\\TEMP\\" + std::string(relative);
}

void Installation::AddAircraft(SimId sim, std::string_view folder, const std::vector<TitleLine>& titles,
                               std::string_view cfgName) {
  WriteFile(AircraftFolder(sim) / folder / cfgName, CfgText(titles));
}

void Installation::AddOwnPanel(SimId sim, std::string_view panelFolder) {
  std::string relative(panelFolder);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  WriteFile(AircraftFolder(sim) / relative / "panel.cfg", "[Window Titles]\r\nWindow00=Main Panel\r\n");
}

void Installation::AddFile(SimId sim, std::string_view relative, std::string_view bytes) {
  WriteFile(AircraftFolder(sim) / relative, bytes);
}

fs::path Installation::AddArchive(SimId sim, std::string_view folder, const std::vector<TitleLine>& titles,
                                  const std::vector<std::pair<std::string, std::string>>& files,
                                  Packing packing) {
  const fs::path staging = root_ / "staging";
  WriteFile(staging / folder / "aircraft.cfg", CfgText(titles));
  for (const auto& [name, bytes] : files) {
    WriteFile(staging / folder / name, bytes);
  }
  fs::create_directories(ArchiveFolder(sim));
  const fs::path archive = ArchiveFolder(sim) / (std::string(folder) + ".zip");
  const RunResult zip = RunProgram(
      {"zip", "-q", "-r", packing == Packing::kStored ? "-0" : "-9", archive.string(), std::string(folder)},
      {}, staging);
  if (zip.status != 0) {
    throw std::runtime_error("zip failed: " + zip.err);
  }
  fs::remove_all(staging);
  return archive;
}

std::string Installation::StoredCurrentSim() const {
  const platform::UserRegistry user(ConfigHome() / "avimor" / "user.reg");
  const auto value = user.Query(kAvimorKey, kCurrentSimValue);
  return value ? value->AsText().value_or("") : "";
}

void Installation::StoreCurrentSim(SimId sim) const {
  platform::UserRegistry user(ConfigHome() / "avimor" / "user.reg");
  user.SetValue(kAvimorKey, kCurrentSimValue, platform::RegValue::Text(SimText(sim)));
}

}  // namespace avimor::test
