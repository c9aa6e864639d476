// A workspace with both lists, for Mothball and Roll Out tests, and snapshots of folder trees.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/lists/sorted_list.h"
#include "tests/support/aircraft_fixtures.h"

namespace avimor::test {

// What a file or folder of a tree is: its bytes, modification time and read-only attribute.
struct TreeItem {
  bool folder = false;
  std::string bytes;
  std::time_t modified = 0;
  bool readOnly = false;
  bool operator==(const TreeItem&) const = default;
};
using TreeSnapshot = std::map<std::string, TreeItem>;

// Every item below `folder` by its relative path; times are rounded down to even seconds, the
// resolution an archive keeps.
TreeSnapshot Snapshot(const std::filesystem::path& folder);

class ListsWorkspace : public CatalogueWorkspace {
 public:
  // Scans both lists as the window does after a change.
  void Refresh();
  // Selects the entry with exactly this text; fails the test when there is none.
  void SelectAvailable(const std::string& text);
  void SelectMothballed(const std::string& text);
  // A folder in the aircraft folder whose files have distinct sizes, times and contents.
  void MakeRichAircraft(const std::string& name, const std::vector<std::string>& titles);

  SortedList available;
  SortedList mothballed;
};

// The Mothball and Roll Out tests' fixture: a workspace, a click on either button with one title
// selected, and what was shown.
class ParkingTest : public testing::Test {
 protected:
  void Mothball(const std::string& entry);
  void RollOut(const std::string& title);
  std::filesystem::path Archive(const std::string& name) const;
  std::vector<std::string> Messages() const;

  ListsWorkspace w_;
};

}  // namespace avimor::test
