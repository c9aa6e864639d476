#include "core/check/finding.h"

namespace avimor {
namespace {

struct KindText {
  std::string_view name;
  std::string_view caption;
};

// In the order of FindingKind.
constexpr KindText kKindTexts[] = {
    {"same-title", "Same title in two folders"},
    {"missing-panel-folder", "Panel alias to a missing folder"},
    {"no-aircraft-cfg", "No aircraft.cfg"},
    {"unreadable-aircraft-cfg", "Unreadable aircraft.cfg"},
    {"no-title", "aircraft.cfg without a title"},
    {"damaged-archive", "Damaged archive"},
    {"archive-without-cfg", "Archive without aircraft.cfg"},
    {"names-differ-in-capitals", "Names differing only in capitals"},
    {"read-only-file", "Read-only file"},
    {"symbolic-link", "Symbolic link"},
    {"unfinished-work", "Unfinished work"},
    {"fltsim-gap", "Gap in the [fltsim] numbers"},
    {"fltsim-number-twice", "[fltsim] number used twice"},
    {"missing-texture-folder", "Texture to a missing folder"},
    {"missing-model-folder", "Model to a missing folder"},
};

}  // namespace

std::string_view FindingKindName(FindingKind kind) {
  return kKindTexts[static_cast<int>(kind)].name;
}

std::string_view FindingKindCaption(FindingKind kind) {
  return kKindTexts[static_cast<int>(kind)].caption;
}

}  // namespace avimor
