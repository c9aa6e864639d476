#include "core/lists/extent_list.h"

#include <algorithm>

namespace avimor {
namespace {

// Measured in the list box's font to find its average character width, as dialog units are defined.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

void ExtentList::StringAdded(int result, std::string_view text) {
  if (result == kListError || result == kListErrorSpace) {
    return;
  }
  RecordWidth(result, text);
}

void ExtentList::StringDeleted(int index, int result) {
  if (result == kListError || index < 0 || static_cast<std::size_t>(index) >= widths_.size()) {
    return;
  }
  const int removed = widths_[index];
  widths_.erase(widths_.begin() + index);
  if (removed >= maxWidth_) {
    // Only a widest item can lower the extent; the items the list box still holds are scanned.
    const auto held = widths_.begin() + std::clamp<std::ptrdiff_t>(result, 0, std::ssize(widths_));
    maxWidth_ = 0;
    for (auto width = widths_.begin(); width != held; ++width) {
      maxWidth_ = std::max(maxWidth_, *width);
    }
  }
}

bool ExtentList::SetTabStops(std::span<const int> dialogUnits) {
  if (!host_.UsesTabStops()) {
    return false;
  }
  HoldTabStops(dialogUnits);
  RemeasureAll();
  return true;
}

void ExtentList::Reset() {
  widths_.clear();
  maxWidth_ = 0;
}

void ExtentList::RecordWidth(int index, std::string_view text) {
  // A tab stop list box holding no stops (before its first measurement, or after its stops were
  // set to none) takes the default stop for this measurement, without measuring the other items
  // again in the middle of it.
  if (host_.UsesTabStops() && tabStops_.empty()) {
    const int defaultStop[] = {kDefaultTabStop};
    HoldTabStops(defaultStop);
  }
  const int width = host_.TextWidth(text, tabStops_) + kWidthMargin;
  const auto at = static_cast<std::size_t>(index);
  if (at < widths_.size()) {
    widths_.insert(widths_.begin() + index, width);
  } else {
    widths_.resize(at + 1, 0);
    widths_[at] = width;
  }
  maxWidth_ = std::max(maxWidth_, width);
}

void ExtentList::RemeasureAll() {
  Reset();
  const int count = host_.ItemCount();
  for (int i = 0; i < count; ++i) {
    RecordWidth(i, host_.ItemText(i));
  }
}

void ExtentList::HoldTabStops(std::span<const int> dialogUnits) {
  tabStops_.clear();
  if (dialogUnits.empty()) {
    return;
  }
  const int averageCharWidth = (host_.TextWidth(kAlphabet, {}) / 26 + 1) / 2;
  for (int stop : dialogUnits) {
    tabStops_.push_back((stop * averageCharWidth + 2) / 4);
  }
}

}  // namespace avimor
