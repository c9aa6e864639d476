// The Applications page's list of add-on applications: the page's own copy of the entries and
// what Add, Remove, Rename, UP and DN do to it and to the list control that shows it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/settings/settings.h"

namespace avimor {

inline constexpr std::string_view kAppLimitMessage =
    "You can only have 20 add-on applications in the Applications menu for now.";
inline constexpr std::string_view kAppExistsMessage = " already exists in the application list.";
inline constexpr std::string_view kAppSelectionError = "App list selection error";

// The page's list control with its four selection buttons (UP, DN, Remove, Rename).
class AppListControls {
 public:
  virtual ~AppListControls() = default;
  virtual void Reset() = 0;
  virtual void Append(std::string_view name) = 0;
  virtual void Insert(int index, std::string_view name) = 0;
  virtual void Delete(int index) = 0;
  virtual std::string Text(int index) const = 0;
  // The selected item, -1 when none is.
  virtual int Selection() const = 0;
  // Selects an item, or none for -1.
  virtual void Select(int index) = 0;
  virtual void EnableSelectionButtons(bool enable) = 0;
};

// The menu text of a program added from its path: the file name without its extension for a
// Windows program (.exe, .com or .bat in any capitals), the whole file name for any other, such as
// a native program that has no extension. Both "\" and "/" end a folder.
std::string ApplicationName(std::string_view path);

// What Rename works on: the item selected when it started and that item's text.
struct RenameRequest {
  int index;
  std::string oldName;
};

// Entries 0 to m_AppCount - 1 of m_Apps are in use. Each slot keeps its command id: Remove, UP and
// DN move names and paths between slots. Names are compared exactly and whole; where two entries
// share a name the first in slot order is the one acted on, whichever item is selected.
class AppListPrefs {
 public:
  bool m_Changed = false;
  std::array<AppEntry, kMaxApps> m_Apps;
  int m_AppCount = 0;
  bool m_Duplicate = false;  // the last Add met an entry with the same path

  void SetAppCount(int count) { m_AppCount = count; }
  int GetAppCount() const { return m_AppCount; }
  void SetAppName(int index, std::string name) { m_Apps[index].m_Name = std::move(name); }
  const std::string& GetAppName(int index) const { return m_Apps[index].m_Name; }
  void SetAppPath(int index, std::string path) { m_Apps[index].m_Path = std::move(path); }
  const std::string& GetAppPath(int index) const { return m_Apps[index].m_Path; }
  void SetAppCommandId(int index, int id) { m_Apps[index].m_CommandId = id; }
  int GetAppCommandId(int index) const { return m_Apps[index].m_CommandId; }

  // Puts the names of the entries in use into the control, in slot order.
  void Fill(AppListControls& controls) const;
  // With false the selection is cleared first; then the four selection buttons follow `enable`.
  static void EnableButtons(AppListControls& controls, bool enable);

  // The first step of Add: false, with the limit message, when the list is full; otherwise the
  // selection buttons are turned off and the caller asks for a program.
  bool BeginAdd(AppListControls& controls, MessageSink& messages);
  // The program chosen: refused with a message when an entry has the same path (byte for byte),
  // else appended, unselected, with the command id 1324 plus the new count.
  void FinishAdd(AppListControls& controls, MessageSink& messages, std::string path);
  void Remove(AppListControls& controls, MessageSink& messages);
  // UP and DN do nothing without a selection, on the first item (UP) or on the last (DN).
  void Up(AppListControls& controls);
  void Down(AppListControls& controls);
  // The first step of Rename: the selected item, or nothing (with the selection message, and the
  // buttons turned off) when none is selected.
  std::optional<RenameRequest> BeginRename(AppListControls& controls, MessageSink& messages);
  // The name typed in the rename dialog, or nothing when it was cancelled. The entry stays
  // selected with its buttons on in either case.
  void FinishRename(AppListControls& controls, const RenameRequest& request,
                    const std::optional<std::string>& newName);

 private:
  // The first slot in use with that name, -1 when none has it.
  int FindName(std::string_view name) const;
  void SwapSlots(int a, int b);
};

}  // namespace avimor
