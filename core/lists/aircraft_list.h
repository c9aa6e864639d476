// The list boxes the core fills: the available and mothballed lists of the main view. The window
// implements it with its list widget, avimor-cli and the tests with a SortedList.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace avimor {

class AircraftList {
 public:
  virtual ~AircraftList() = default;

  // Removes every entry and the selection.
  virtual void Reset() = 0;
  // Adds an entry (its bytes, kept exactly) where the list's order puts it; the index it now has,
  // or -1 when it could not be added.
  virtual int Add(std::string_view bytes) = 0;
  // Adds every entry, leaving the list as Add called on each in turn would; a list that can do
  // the work once for the whole batch (one sort, one layout) does so.
  virtual void AddAll(std::span<const std::string> entries) {
    for (const std::string& entry : entries) {
      Add(entry);
    }
  }
  // The first entry, searching from the start, that begins with `text` without regard to case;
  // -1 when none does.
  virtual int FindPrefix(std::string_view text) const = 0;
  // Removes one entry; the number of entries left, or -1 when there is no such entry.
  virtual int Delete(int index) = 0;
  virtual int Count() const = 0;
  // The bytes the entry was added with; empty for an index out of range.
  virtual std::string Text(int index) const = 0;
  // The selected entry, -1 when none is.
  virtual int Selection() const = 0;
};

}  // namespace avimor
