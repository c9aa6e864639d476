// An AircraftList ordered as the window's sorted list boxes order their entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lists/aircraft_list.h"

namespace avimor {

// Orders two entries as a sorted list box does: ASCII letters folded to lower case, every byte
// compared as an unsigned value otherwise, so "!" comes before digits and digits before letters,
// and "!M10->" before "!M2->". True when `a` goes before `b`.
bool ListOrderLess(std::string_view a, std::string_view b);

class SortedList : public AircraftList {
 public:
  void Reset() override;
  // An entry equal in order to entries already held goes after them.
  int Add(std::string_view bytes) override;
  // Sorts the batch once and merges it in; the selection stays on its entry.
  void AddAll(std::span<const std::string> entries) override;
  int FindPrefix(std::string_view text) const override;
  // Deleting the selected entry leaves no selection; the selection otherwise stays on its entry.
  int Delete(int index) override;
  int Count() const override;
  std::string Text(int index) const override;
  int Selection() const override { return selection_; }

  // Selects an entry; -1 or an index out of range selects none.
  void Select(int index);
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  bool Holds(int index) const;

  std::vector<std::string> entries_;
  int selection_ = -1;
};

}  // namespace avimor
