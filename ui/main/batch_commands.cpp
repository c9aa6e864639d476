// Mothball and Roll Out on several selected aircraft: each entry is selected alone and the command
// runs on it as on a single selection, one after the other under one progress dialog.
#include "core/batch/one_after_another.h"
#include "core/catalogue/entry_root.h"
#include "ui/dialogs/archive_progress/archive_progress.h"
#include "ui/main/avimor_view.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::ui {
namespace {

// The row showing `text` that stands for an aircraft of `root` (EntryRoot): equal entries of a
// simulator with several aircraft roots are the aircraft of different roots. The first row showing
// the text when there is no root to look for or none stands for it; -1 when no row shows it.
int RowStandingFor(const Workspace& workspace, const CExtentListBox& list, const std::string& text,
                   const std::optional<std::string>& root) {
  const int first = list.RowOf(text);
  if (!root || first < 0) {
    return first;
  }
  for (int row = first; row < list.Count(); ++row) {
    if (list.Text(row) == text && EntryRoot(workspace, list, row) == root) {
      return row;
    }
  }
  return first;
}

}  // namespace

void CAvimorView::RunOnEachSelected(
    CExtentListBox& list,
    const std::function<Outcome(Workspace& workspace, ParkingProgress& progress)>& command) {
  ArchiveProgress progress(this);
  const std::vector<std::string> selected = list.SelectedTexts();
  if (selected.size() <= 1) {
    Workspace workspace = Ws();
    command(workspace, progress);
    return;
  }
  // The root each selected available entry stands for, found before anything moves.
  std::vector<std::optional<std::string>> roots;
  for (int row = 0; row < list.Count(); ++row) {
    if (list.IsSelectedAndShown(row)) {
      roots.push_back(&list == m_Available ? EntryRoot(Ws(), list, row) : std::nullopt);
    }
  }
  std::size_t next = 0;
  OneAfterAnother(
      selected,
      [&](const std::string& text) {
        const int row = RowStandingFor(Ws(), list, text, roots[next++]);
        if (row < 0) {
          // It shared its folder with an aircraft done before it, and went with that one.
          return Outcome::Done();
        }
        list.Select(row);
        Workspace workspace = Ws();
        return command(workspace, progress);
      },
      [&] { return progress.StopRequested(); });
}

}  // namespace avimor::ui
