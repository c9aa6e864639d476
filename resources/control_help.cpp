#include "resources/control_help.h"

#include <array>

#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

struct HelpEntry {
  int id;
  std::string_view text;
  // The name screen readers announce, for a control that shows no text of its own and stands in no
  // group box.
  std::string_view name = {};
};

constexpr auto kHelpTexts = std::to_array<HelpEntry>({
    {IDC_AVAILABLE,
     "Available Aircraft\n\nThe aircraft installed in the current simulator, one line for each title in the "
     "aircraft.cfg files of its aircraft folder. Select one to see its picture and the picture of the panel "
     "it "
     "uses; Mothball, Edit and Panels then work on it."},
    {IDC_MOTHBALLED,
     "Mothballed Aircraft\n\nThe aircraft parked in the current simulator's archive folder, one zip archive "
     "for "
     "each aircraft folder. Select one to see its picture; Roll Out puts it back into the simulator."},
    {IDC_ACFT_PICTURE,
     "Aircraft picture\n\nThe picture of the selected aircraft: an image named aircraft (or aircraft0, "
     "aircraft1 and so on when a folder holds several aircraft) in the aircraft's folder or archive.",
     "Aircraft picture"},
    {IDC_PANEL_PICTURE,
     "Panel picture\n\nThe picture of the panel the selected available aircraft uses: an image named panel "
     "in "
     "that panel's folder, after any panel alias has been followed.",
     "Panel picture"},
    {IDC_BUTTON_MOTHBALL,
     "Mothball\n\nPacks the selected aircraft's folder, with every variant it holds, into a zip archive in "
     "the "
     "archive folder and removes the folder from the simulator."},
    {IDC_BUTTON_ROLLOUT,
     "Roll Out\n\nUnpacks the selected mothballed aircraft back into the simulator's aircraft folder and "
     "removes its archive."},
    {IDC_BUTTON_EDIT, "Edit\n\nOpens the selected aircraft's aircraft.cfg file in your text editor."},
    {IDC_PANELS,
     "Panels\n\nShows the panels of the current simulator and lets you give the selected aircraft the panel "
     "of another aircraft."},
});

const HelpEntry* FindEntry(int controlId) {
  for (const HelpEntry& entry : kHelpTexts) {
    if (entry.id == controlId) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

std::string_view ControlHelpText(int controlId) {
  const HelpEntry* entry = FindEntry(controlId);
  return entry != nullptr ? entry->text : std::string_view();
}

std::string_view ControlName(int controlId) {
  const HelpEntry* entry = FindEntry(controlId);
  return entry != nullptr ? entry->name : std::string_view();
}

}  // namespace avimor::resources
