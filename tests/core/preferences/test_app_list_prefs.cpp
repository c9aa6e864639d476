#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/preferences/app_list_prefs.h"
#include "tests/support/fixtures.h"

namespace avimor {
namespace {

// The list control as a list box behaves: deleting the selected item leaves no selection.
class FakeControls : public AppListControls {
 public:
  void Reset() override {
    items.clear();
    selection = -1;
  }
  void Append(std::string_view name) override { items.emplace_back(name); }
  void Insert(int index, std::string_view name) override {
    items.insert(items.begin() + index, std::string(name));
  }
  void Delete(int index) override {
    items.erase(items.begin() + index);
    if (selection == index) {
      selection = -1;
    } else if (selection > index) {
      --selection;
    }
  }
  std::string Text(int index) const override { return items[index]; }
  int Selection() const override { return selection; }
  void Select(int index) override { selection = index; }
  void EnableSelectionButtons(bool enable) override { buttonsEnabled = enable; }

  std::vector<std::string> items;
  int selection = -1;
  bool buttonsEnabled = false;
};

struct Entry {
  std::string name;
  std::string path;
  int commandId;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  return out << entry.name << " | " << entry.path << " | " << entry.commandId;
}

class AppListTest : public testing::Test {
 protected:
  // Copies the entries in as the Preferences command does, with the ids the load gives them, and
  // fills the control as showing the page does.
  void Load(const std::vector<std::pair<std::string, std::string>>& entries) {
    apps_.SetAppCount(static_cast<int>(entries.size()));
    for (int i = 0; i < apps_.GetAppCount(); ++i) {
      apps_.SetAppName(i, entries[i].first);
      apps_.SetAppPath(i, entries[i].second);
      apps_.SetAppCommandId(i, kFirstAppCommand + i);
    }
    apps_.Fill(controls_);
  }

  void Add(const std::string& path) {
    if (apps_.BeginAdd(controls_, messages_)) {
      apps_.FinishAdd(controls_, messages_, path);
    }
  }

  std::vector<Entry> Slots() const {
    std::vector<Entry> slots;
    for (int i = 0; i < apps_.GetAppCount(); ++i) {
      slots.push_back({apps_.GetAppName(i), apps_.GetAppPath(i), apps_.GetAppCommandId(i)});
    }
    return slots;
  }

  std::vector<std::string> Messages() const { return messages_.Texts(); }

  AppListPrefs apps_;
  FakeControls controls_;
  test::RecordingMessages messages_;
};

struct NameCase {
  const char* name;
  const char* path;
  const char* expected;
};

void PrintTo(const NameCase& row, std::ostream* out) {
  *out << row.name;
}

class ApplicationNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ApplicationNameTest, WindowsProgramsLoseTheirExtensionOthersKeepTheirName) {
  EXPECT_EQ(ApplicationName(GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ApplicationNameTest,
    testing::Values(NameCase{"Exe", "C:\\Tools\\notepad.exe", "notepad"},
                    NameCase{"ExeInCapitals", "C:\\TOOLS\\FSEDIT.EXE", "FSEDIT"},
                    NameCase{"Com", "C:\\dos\\edit.Com", "edit"}, NameCase{"Bat", "D:\\run.bAT", "run"},
                    NameCase{"NativeProgram", "/usr/bin/mousepad", "mousepad"},
                    NameCase{"NativeProgramInWindowsForm", "Z:\\usr\\bin\\mousepad", "mousepad"},
                    NameCase{"OtherExtensionKept", "C:\\Tools\\a.b", "a.b"},
                    NameCase{"ScriptKept", "/home/pilot/bin/sync.sh", "sync.sh"},
                    NameCase{"ExtensionAlone", "C:\\Tools\\.exe", ""},
                    NameCase{"WindowsProgramWithForwardSlashes", "/opt/fs/tools/panel.exe", "panel"},
                    NameCase{"NoFolder", "notepad.exe", "notepad"}),
    [](const testing::TestParamInfo<NameCase>& row) { return row.param.name; });

TEST_F(AppListTest, AddingToAnEmptyListGivesTheFirstCommandIdAfterTheBase) {
  Load({});
  Add("C:\\Tools\\notepad.exe");
  EXPECT_EQ(Slots(), (std::vector<Entry>{{"notepad", "C:\\Tools\\notepad.exe", 1325}}));
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"notepad"}));
  EXPECT_EQ(controls_.selection, -1);
  EXPECT_FALSE(controls_.buttonsEnabled);
  EXPECT_TRUE(apps_.m_Changed);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AppListTest, AnAddedEntryTakesTheIdOfTheNewCount) {
  Load({{"a", "C:\\a.exe"}, {"b", "C:\\b.exe"}});
  Add("C:\\c.exe");
  EXPECT_EQ(Slots().back(), (Entry{"c", "C:\\c.exe", 1327}));
}

TEST_F(AppListTest, TheSamePathTwiceIsRefusedWithTheNewName) {
  Load({});
  Add("C:\\Tools\\notepad.exe");
  apps_.m_Changed = false;
  Add("C:\\Tools\\notepad.exe");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"notepad already exists in the application list."}));
  EXPECT_TRUE(apps_.m_Duplicate);
  EXPECT_FALSE(apps_.m_Changed);
  EXPECT_EQ(Slots().size(), 1u);
  EXPECT_EQ(controls_.items.size(), 1u);
  // The next Add starts afresh.
  Add("C:\\Other\\notepad.exe");
  EXPECT_FALSE(apps_.m_Duplicate);
}

TEST_F(AppListTest, PathsCompareWithCapitalsAndSameNamesInTwoFoldersAreTwoEntries) {
  Load({});
  Add("C:\\Tools\\notepad.exe");
  Add("C:\\Tools\\Notepad.exe");
  Add("D:\\notepad.exe");
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"notepad", "Notepad", "notepad"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AppListTest, TheTwentyFirstEntryIsRefusedUntilOneIsRemoved) {
  for (int i = 0; i < kMaxApps; ++i) {
    Add("C:\\Apps\\app" + std::to_string(i) + ".exe");
  }
  ASSERT_EQ(apps_.GetAppCount(), kMaxApps);
  controls_.Select(3);
  controls_.buttonsEnabled = true;
  EXPECT_FALSE(apps_.BeginAdd(controls_, messages_));
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "You can only have 20 add-on applications in the Applications menu for now."}));
  // Refused before anything else: the selection and the buttons stay.
  EXPECT_EQ(controls_.selection, 3);
  EXPECT_TRUE(controls_.buttonsEnabled);

  apps_.Remove(controls_, messages_);
  Add("C:\\Apps\\late.exe");
  EXPECT_EQ(apps_.GetAppCount(), kMaxApps);
  EXPECT_EQ(Slots().back(), (Entry{"late", "C:\\Apps\\late.exe", kFirstAppCommand + kMaxApps}));
}

TEST_F(AppListTest, RemoveMovesNamesAndPathsWhileIdsStayWithTheirSlots) {
  Load({{"a", "C:\\a.exe"}, {"b", "C:\\b.exe"}, {"c", "C:\\c.exe"}});
  controls_.Select(0);
  apps_.Remove(controls_, messages_);
  EXPECT_EQ(Slots(), (std::vector<Entry>{{"b", "C:\\b.exe", 1324}, {"c", "C:\\c.exe", 1325}}));
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(apps_.m_Changed);
  // No selection is left, so a second Remove is refused.
  apps_.Remove(controls_, messages_);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"App list selection error"}));
  EXPECT_EQ(Slots().size(), 2u);
}

TEST_F(AppListTest, WithoutASelectionUpAndDownDoNothingAndRemoveAndRenameComplain) {
  Load({{"a", "C:\\a.exe"}, {"b", "C:\\b.exe"}});
  controls_.buttonsEnabled = true;
  apps_.Up(controls_);
  apps_.Down(controls_);
  EXPECT_TRUE(Messages().empty());
  apps_.Remove(controls_, messages_);
  EXPECT_FALSE(apps_.BeginRename(controls_, messages_));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"App list selection error", "App list selection error"}));
  EXPECT_FALSE(controls_.buttonsEnabled) << "a refused Rename turns the buttons off";
  EXPECT_FALSE(apps_.m_Changed);
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"a", "b"}));
}

TEST_F(AppListTest, UpOnTheFirstAndDownOnTheLastChangeNothing) {
  Load({{"a", "C:\\a.exe"}, {"b", "C:\\b.exe"}});
  controls_.Select(0);
  apps_.Up(controls_);
  controls_.Select(1);
  apps_.Down(controls_);
  EXPECT_FALSE(apps_.m_Changed);
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(controls_.selection, 1);
}

TEST_F(AppListTest, UpThenDownRestoresTheListButCountsAsAChange) {
  Load({{"a", "C:\\a.exe"}, {"b", "C:\\b.exe"}, {"c", "C:\\c.exe"}});
  controls_.Select(2);
  apps_.Up(controls_);
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(controls_.selection, 1);
  EXPECT_EQ(Slots(), (std::vector<Entry>{
                         {"a", "C:\\a.exe", 1324}, {"c", "C:\\c.exe", 1325}, {"b", "C:\\b.exe", 1326}}));
  apps_.Down(controls_);
  EXPECT_EQ(controls_.selection, 2);
  EXPECT_EQ(Slots(), (std::vector<Entry>{
                         {"a", "C:\\a.exe", 1324}, {"b", "C:\\b.exe", 1325}, {"c", "C:\\c.exe", 1326}}));
  EXPECT_TRUE(apps_.m_Changed);
}

TEST_F(AppListTest, RenameReplacesTheItemInPlaceAndKeepsItSelected) {
  Load({{"a", "C:\\a.exe"}, {"b", "C:\\b.exe"}, {"c", "C:\\c.exe"}});
  controls_.Select(1);
  controls_.buttonsEnabled = true;
  const auto request = apps_.BeginRename(controls_, messages_);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->oldName, "b");
  apps_.FinishRename(controls_, *request, "Beaver tools");
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"a", "Beaver tools", "c"}));
  EXPECT_EQ(Slots()[1], (Entry{"Beaver tools", "C:\\b.exe", 1325}));
  EXPECT_EQ(controls_.selection, 1);
  EXPECT_TRUE(controls_.buttonsEnabled);
  EXPECT_TRUE(apps_.m_Changed);
}

TEST_F(AppListTest, ACancelledRenameChangesNothingAndKeepsTheSelection) {
  Load({{"a", "C:\\a.exe"}});
  controls_.Select(0);
  controls_.buttonsEnabled = true;
  const auto request = apps_.BeginRename(controls_, messages_);
  ASSERT_TRUE(request);
  apps_.FinishRename(controls_, *request, std::nullopt);
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"a"}));
  EXPECT_EQ(Slots(), (std::vector<Entry>{{"a", "C:\\a.exe", 1324}}));
  EXPECT_EQ(controls_.selection, 0);
  EXPECT_TRUE(controls_.buttonsEnabled);
  EXPECT_FALSE(apps_.m_Changed);
}

TEST_F(AppListTest, RenameAcceptsAnEmptyNameAndAnotherEntrysName) {
  Load({{"a", "C:\\a.exe"}, {"b", "C:\\b.exe"}});
  for (const auto& [index, name] : std::vector<std::pair<int, std::string>>{{0, ""}, {1, ""}}) {
    controls_.Select(index);
    const auto request = apps_.BeginRename(controls_, messages_);
    ASSERT_TRUE(request);
    apps_.FinishRename(controls_, *request, name);
  }
  EXPECT_EQ(Slots(), (std::vector<Entry>{{"", "C:\\a.exe", 1324}, {"", "C:\\b.exe", 1325}}));
  EXPECT_TRUE(Messages().empty());
}

// Two entries named "Tool" in slots 0 and 2: whichever item is selected, the slot acted on is the
// first of them, while the list control moves the item that was selected.
struct DuplicateCase {
  const char* name;
  int selected;
  std::function<void(AppListPrefs&, AppListControls&, MessageSink&)> act;
  std::vector<std::string> items;
  std::vector<Entry> slots;
  bool changed;
};

void PrintTo(const DuplicateCase& row, std::ostream* out) {
  *out << row.name;
}

class DuplicateNameTest : public AppListTest, public testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateNameTest, TheFirstEntryOfTheNameIsActedOn) {
  Load({{"Tool", "C:\\one\\Tool.exe"}, {"Mid", "C:\\Mid.exe"}, {"Tool", "C:\\two\\Tool.exe"}});
  controls_.Select(GetParam().selected);
  GetParam().act(apps_, controls_, messages_);
  EXPECT_EQ(controls_.items, GetParam().items);
  EXPECT_EQ(Slots(), GetParam().slots);
  EXPECT_EQ(apps_.m_Changed, GetParam().changed);
  EXPECT_TRUE(Messages().empty());
}

const Entry kToolOne{"Tool", "C:\\one\\Tool.exe", 0};
const Entry kToolTwo{"Tool", "C:\\two\\Tool.exe", 0};

Entry At(Entry entry, int slot) {
  entry.commandId = kFirstAppCommand + slot;
  return entry;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DuplicateNameTest,
    testing::Values(
        DuplicateCase{"RemoveSecondItem",
                      2,
                      [](AppListPrefs& a, AppListControls& c, MessageSink& m) { a.Remove(c, m); },
                      {"Tool", "Mid"},
                      {{"Mid", "C:\\Mid.exe", 1324}, At(kToolTwo, 1)},
                      true},
        DuplicateCase{"UpSecondItem",
                      2,
                      [](AppListPrefs& a, AppListControls& c, MessageSink&) { a.Up(c); },
                      // The first Tool is slot 0 already: the slots stay, only the list moves.
                      {"Tool", "Tool", "Mid"},
                      {At(kToolOne, 0), {"Mid", "C:\\Mid.exe", 1325}, At(kToolTwo, 2)},
                      false},
        DuplicateCase{"DownFirstOfThreeMovesTheFirstSlot",
                      0,
                      [](AppListPrefs& a, AppListControls& c, MessageSink&) { a.Down(c); },
                      {"Mid", "Tool", "Tool"},
                      {{"Mid", "C:\\Mid.exe", 1324}, At(kToolOne, 1), At(kToolTwo, 2)},
                      true},
        DuplicateCase{"RenameSecondItem",
                      2,
                      [](AppListPrefs& a, AppListControls& c, MessageSink& m) {
                        const auto request = a.BeginRename(c, m);
                        a.FinishRename(c, *request, "Renamed");
                      },
                      {"Tool", "Mid", "Renamed"},
                      {{"Renamed", "C:\\one\\Tool.exe", 1324}, {"Mid", "C:\\Mid.exe", 1325}, At(kToolTwo, 2)},
                      true}),
    [](const testing::TestParamInfo<DuplicateCase>& row) { return row.param.name; });

TEST_F(AppListTest, DownOnTheSecondDuplicateMovesTheFirstSlotEvenThoughTheItemIsAnother) {
  Load({{"Tool", "C:\\one\\Tool.exe"}, {"Tool", "C:\\two\\Tool.exe"}, {"Mid", "C:\\Mid.exe"}});
  controls_.Select(1);
  apps_.Down(controls_);
  EXPECT_EQ(controls_.items, (std::vector<std::string>{"Tool", "Mid", "Tool"}));
  EXPECT_EQ(Slots(), (std::vector<Entry>{At(kToolTwo, 0), At(kToolOne, 1), {"Mid", "C:\\Mid.exe", 1326}}));
}

TEST_F(AppListTest, EnableButtonsWithFalseClearsTheSelectionFirst) {
  Load({{"a", "C:\\a.exe"}});
  controls_.Select(0);
  AppListPrefs::EnableButtons(controls_, true);
  EXPECT_EQ(controls_.selection, 0);
  EXPECT_TRUE(controls_.buttonsEnabled);
  AppListPrefs::EnableButtons(controls_, false);
  EXPECT_EQ(controls_.selection, -1);
  EXPECT_FALSE(controls_.buttonsEnabled);
}

}  // namespace
}  // namespace avimor
