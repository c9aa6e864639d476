#include "tests/support/mothball_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/parking/mothball.h"
#include "core/parking/rollout.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor::test {
namespace {

void Select(SortedList& list, const std::string& text) {
  const auto& entries = list.Entries();
  const auto found = std::find(entries.begin(), entries.end(), text);
  ASSERT_NE(found, entries.end()) << text;
  list.Select(static_cast<int>(found - entries.begin()));
}

}  // namespace

TreeSnapshot Snapshot(const fs::path& folder) {
  TreeSnapshot snapshot;
  std::error_code error;
  if (!fs::exists(folder, error)) {
    return snapshot;
  }
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    TreeItem item;
    item.folder = entry.is_directory();
    if (entry.is_regular_file()) {
      item.bytes = ReadFile(entry.path());
      const auto stamp = std::chrono::file_clock::to_sys(fs::last_write_time(entry.path()));
      item.modified = std::chrono::system_clock::to_time_t(stamp) / 2 * 2;
      item.readOnly = platform::IsReadOnly(entry.path());
    }
    snapshot[entry.path().lexically_relative(folder).string()] = item;
  }
  return snapshot;
}

void ListsWorkspace::Refresh() {
  ScanAvailableAcft(workspace, available);
  GetZippedAcftNames(workspace, mothballed, kZippedListMode);
}

void ListsWorkspace::SelectAvailable(const std::string& text) {
  Select(available, text);
}
void ListsWorkspace::SelectMothballed(const std::string& text) {
  Select(mothballed, text);
}

void ListsWorkspace::MakeRichAircraft(const std::string& name, const std::vector<std::string>& titles) {
  MakeAircraftFolder(AircraftHost(), name, titles);
  const fs::path root = AircraftHost() / name;
  WriteFile(root / "model" / "plane.mdl", std::string(70000, 'm') + name);
  WriteFile(root / "model" / "lod" / "far.mdl", "far away");
  WriteFile(root / "texture" / "skin.bmp", std::string(1234, '\x7f'));
  // Photographic textures hardly compress: this one keeps the archive large.
  std::string noise(200000, '\0');
  std::uint32_t state = 2463534242u;
  for (char& byte : noise) {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    byte = static_cast<char>(state);
  }
  WriteFile(root / "texture" / "photo.bmp", noise);
  WriteFile(root / "panel" / "panel.cfg", "[Window Titles]\r\nWindow00=Main\r\n");
  fs::create_directories(root / "sound");
  const std::time_t base = 946684800;  // 2000-01-01, within the zip format's range
  int step = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      ++step;
      platform::SetModified(entry.path(), base + 86400 * step + 2 * step);
    }
  }
}

void ParkingTest::Mothball(const std::string& entry) {
  w_.Refresh();
  w_.SelectAvailable(entry);
  OnButtonMothball(w_.workspace, w_.available, w_.mothballed);
}

void ParkingTest::RollOut(const std::string& title) {
  w_.Refresh();
  w_.SelectMothballed(title);
  OnButtonRollOut(w_.workspace, w_.available, w_.mothballed);
}

fs::path ParkingTest::Archive(const std::string& name) const {
  return w_.ArchiveHost() / (name + ".zip");
}

std::vector<std::string> ParkingTest::Messages() const {
  std::vector<std::string> texts;
  for (const ShownMessage& shown : w_.messages.shown) {
    texts.push_back(shown.text);
  }
  return texts;
}

}  // namespace avimor::test
