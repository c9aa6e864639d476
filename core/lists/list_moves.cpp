/*
 * Moves titles between two lists one at a time; a title missing from the source still reaches the
 * destination.
 */
#include "core/lists/list_moves.h"

namespace avimor {

void MoveTitles(const std::vector<std::string>& titles, int count, AircraftList& from, AircraftList& to) {
  for (int k = 0; k < count; ++k) {
    const int found = from.FindPrefix(titles[k]);
    if (found >= 0) {
      from.Delete(found);
    }
    to.Add(titles[k]);
  }
}

}  // namespace avimor
