#include "resources/control_names.h"

#include <array>

#include "resources/resource_ids.h"

namespace avimor::resources {
namespace {

struct NameEntry {
  int id;
  std::string_view name;
};

constexpr auto kNames = std::to_array<NameEntry>({
    {IDC_ACFT_PICTURE, "Aircraft picture"},
    {IDC_PANEL_PICTURE, "Panel picture"},
});

}  // namespace

std::string_view ControlName(int controlId) {
  for (const NameEntry& entry : kNames) {
    if (entry.id == controlId) {
      return entry.name;
    }
  }
  return {};
}

}  // namespace avimor::resources
