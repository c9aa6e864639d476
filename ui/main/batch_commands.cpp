// Mothball and Roll Out on several selected aircraft: each entry is selected alone and the command
// runs on it as on a single selection, one after the other under one progress dialog.
#include "core/batch/one_after_another.h"
#include "ui/dialogs/archive_progress/archive_progress.h"
#include "ui/main/avimor_view.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::ui {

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
  OneAfterAnother(
      selected,
      [&](const std::string& text) {
        const int row = list.RowOf(text);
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
