// What a livery command did, and the titles it added or took away.
#pragma once

#include <string>
#include <vector>

#include "core/outcome.h"

namespace avimor {

struct LiveryOutcome {
  Outcome result = Outcome::Done();
  std::vector<std::string> titles;  // added (Add Livery) or parked (Remove Livery), as the list reads them
  // After Remove Livery: the livery now in the parked one's place (the next section, or the one
  // before the last), which the window selects.
  std::string neighbour;
};

}  // namespace avimor
