// The picture commands: which pictures selecting an aircraft in the window shows.
#include <string>

#include "cli/commands.h"
#include "core/lists/sorted_list.h"
#include "core/pictures/selection.h"

namespace avimor::cli {
namespace {

constexpr std::string_view kDefaultPicture = "default";

std::string PictureOrDefault(bool found, const std::string& picture) {
  return found ? picture : std::string(kDefaultPicture);
}

int Pictures(Session& session) {
  const AvailableSelection selection =
      LookUpAvailableSelection(session.workspace(), session.options().arguments[0]);
  PrintLine(PictureOrDefault(selection.acftPicFound, selection.acftPicPath));
  PrintLine(PictureOrDefault(selection.panelPicFound, selection.panelPicPath));
  return 0;
}

// The picture is unpacked as the window unpacks it, and deleted again when the selection goes.
int MothballedPicture(Session& session) {
  SortedList mothballed;
  const MothballedSelection selection =
      LookUpMothballedSelection(session.workspace(), mothballed, session.options().arguments[0]);
  PrintLine(PictureOrDefault(selection.acftPicFound, selection.pictureEntry));
  return 0;
}

constexpr Command kCommands[] = {
    {"pictures", "ENTRY", 1, 1, Pictures},
    {"mothballed-picture", "TITLE", 1, 1, MothballedPicture},
};

const CommandRegistrar registrar(kCommands);

}  // namespace
}  // namespace avimor::cli
