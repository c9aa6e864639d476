// The picture commands: which pictures selecting an aircraft in the window shows.
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "cli/entry_names.h"
#include "core/lists/sorted_list.h"
#include "core/pictures/selection.h"

namespace avimor::cli {
namespace {

constexpr std::string_view kDefaultPicture = "default";

std::string PictureOrDefault(bool found, const std::string& picture) {
  return found ? picture : std::string(kDefaultPicture);
}

}  // namespace

// An entry that no folder holds is not found, as Mothball would find it.
int PicturesCommand(Session& session) {
  const AvailableSelection selection = LookUpAvailableSelection(
      session.workspace(), AvailableEntryNamed(session, session.options().arguments[0]));
  if (!selection.folderFound) {
    return NotFound(session, selection.title, ListName::Available);
  }
  PrintLine(PictureOrDefault(selection.acftPicFound, selection.acftPicPath));
  PrintLine(PictureOrDefault(selection.panelPicFound, selection.panelPicPath));
  return 0;
}

// The picture is unpacked as the window unpacks it, and deleted again when the selection goes. A
// title that no archive holds is not found, as Roll Out would find it.
int MothballedPictureCommand(Session& session) {
  const std::string title = MothballedTitleNamed(session, session.options().arguments[0]);
  SortedList mothballed;
  const MothballedSelection selection = LookUpMothballedSelection(session.workspace(), mothballed, title);
  if (selection.archiveName.empty()) {
    return NotFound(session, title, ListName::Mothballed);
  }
  PrintLine(PictureOrDefault(selection.acftPicFound, selection.pictureEntry));
  return 0;
}

}  // namespace avimor::cli
