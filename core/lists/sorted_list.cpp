#include "core/lists/sorted_list.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/text_compare.h"

namespace avimor {

bool ListOrderLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(FoldCase(x)) < static_cast<unsigned char>(FoldCase(y));
  });
}

void SortedList::Reset() {
  entries_.clear();
  selection_ = -1;
}

int SortedList::Add(std::string_view bytes) {
  const auto place = std::upper_bound(
      entries_.begin(), entries_.end(), bytes,
      [](std::string_view text, const std::string& entry) { return ListOrderLess(text, entry); });
  const int index = static_cast<int>(place - entries_.begin());
  entries_.emplace(place, bytes);
  if (selection_ >= index) {
    ++selection_;
  }
  return index;
}

void SortedList::AddAll(std::span<const std::string> entries) {
  const auto less = [](const std::string& a, const std::string& b) { return ListOrderLess(a, b); };
  const auto held = static_cast<std::ptrdiff_t>(entries_.size());
  // Sorted once by their folded text, which compares as ListOrderLess compares the entries: a
  // scan of thousands of titles folds each once instead of at every comparison. Stable
  // throughout, so equal entries keep the order they came in, after those already held.
  std::vector<std::pair<std::string, std::size_t>> folded;
  folded.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string key(entries[i]);
    std::transform(key.begin(), key.end(), key.begin(), [](char c) { return FoldCase(c); });
    folded.emplace_back(std::move(key), i);
  }
  std::stable_sort(folded.begin(), folded.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  entries_.reserve(entries_.size() + entries.size());
  for (const auto& [key, index] : folded) {
    entries_.push_back(entries[index]);
  }
  const auto added = entries_.begin() + held;
  if (selection_ >= 0) {
    selection_ +=
        static_cast<int>(std::lower_bound(added, entries_.end(), entries_[selection_], less) - added);
  }
  std::inplace_merge(entries_.begin(), added, entries_.end(), less);
}

int SortedList::FindPrefix(std::string_view text) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [text](const std::string& entry) { return StartsWithNoCase(entry, text); });
  return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

int SortedList::Delete(int index) {
  if (!Holds(index)) {
    return -1;
  }
  entries_.erase(entries_.begin() + index);
  if (selection_ == index) {
    selection_ = -1;
  } else if (selection_ > index) {
    --selection_;
  }
  return Count();
}

int SortedList::Count() const {
  return static_cast<int>(entries_.size());
}

std::string SortedList::Text(int index) const {
  return Holds(index) ? entries_[index] : std::string();
}

void SortedList::Select(int index) {
  selection_ = Holds(index) ? index : -1;
}

bool SortedList::Holds(int index) const {
  return index >= 0 && index < Count();
}

}  // namespace avimor
