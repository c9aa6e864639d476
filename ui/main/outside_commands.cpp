// The main view's lists follow the changes made outside Avimor to the aircraft and archive
// folders, as View, Refresh fills them, except that the selected aircraft stays selected (its
// pictures and buttons as a click on it gives them) while it is still there. A burst that leaves
// the lists as they are (Avimor's own Mothball or Roll Out, a texture copied into an aircraft
// folder) changes nothing at all; with nothing selected (as after a Mothball or a Roll Out), the
// pictures and buttons stay as the last command left them.
#include "core/catalogue/fresh_lists.h"
#include "core/catalogue/watched_paths.h"
#include "core/simulators/aircraft_roots.h"
#include "ui/main/avimor_view.h"
#include "ui/main/outside_changes.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::ui {
namespace {

// The row of the entry showing `text` that has `before` equal entries above it; `fallback` when
// the list holds fewer. Equal entries stand for the aircraft of different folders, in order.
int RowOfEqual(const CExtentListBox& list, const std::string& text, int before, int fallback) {
  for (int row = 0; row < list.Count(); ++row) {
    if (list.Text(row) == text && before-- == 0) {
      return row;
    }
  }
  return fallback;
}

}  // namespace

void CAvimorView::BindOutsideChanges() {
  m_OutsideChanges = new OutsideChanges(
      this, [this] { return PathsToWatch(m_Settings.m_Cur, m_Drives); },
      [this] {
        std::string folders = m_Settings.m_Cur.m_ArchiveFolder;
        for (const std::string& root : AircraftRoots(m_Settings.m_Cur)) {
          folders += '\n' + root;
        }
        return folders;
      });
  connect(m_OutsideChanges, &OutsideChanges::Settled, this,
          [this] { Command([this] { FollowOutsideChanges(); }); });
}

void CAvimorView::FollowOutsideChanges() {
  Workspace workspace = Ws();
  const FreshLists fresh = ScanListsQuietly(workspace);
  if (HoldsSameEntries(*m_Available, fresh.available) && HoldsSameEntries(*m_Mothballed, fresh.mothballed)) {
    return;
  }
  CExtentListBox* const selectedList = m_Available->Selection() >= 0    ? m_Available
                                       : m_Mothballed->Selection() >= 0 ? m_Mothballed
                                                                        : nullptr;
  // The entry the user clicked last first, then the others Shift and Ctrl selected with it.
  std::vector<std::string> selected;
  int equalBefore = 0;  // of the one clicked last: which of several equal entries it is
  if (selectedList != nullptr) {
    const int clicked = selectedList->Selection();
    selected.push_back(selectedList->Text(clicked));
    for (int row = 0; row < clicked; ++row) {
      equalBefore += selectedList->Text(row) == selected.front() ? 1 : 0;
    }
    for (const std::string& text : selectedList->SelectedTexts()) {
      selected.push_back(text);
    }
  }
  m_Available->Reset();
  m_Available->AddAll(fresh.available.Entries());
  m_Mothballed->Reset();
  m_Mothballed->AddAll(fresh.mothballed.Entries());
  if (selectedList == nullptr) {
    return;
  }
  for (const std::string& text : selected) {
    int row = selectedList->RowOf(text);
    if (row >= 0 && text == selected.front()) {
      row = RowOfEqual(*selectedList, text, equalBefore, row);
    }
    if (row >= 0) {
      selectedList->Select(row);
      selectedList->SelectAlso(selected);
      if (selectedList == m_Available) {
        OnSelchangeAvailable();
      } else {
        OnSelchangeMothballed();
      }
      return;
    }
  }
  // What was selected has gone from the folders.
  ForgetSelection();
}

}  // namespace avimor::ui
