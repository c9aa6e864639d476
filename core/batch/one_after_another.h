// Several aircraft at once: one command run on each in turn, exactly as on one alone, until one
// is refused or fails. What was done before it stays done.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/outcome.h"

namespace avimor {

// Runs `one` on each item in order. It stops after the first item whose outcome is not done,
// and before the next item when `stopRequested` says so. Gives the number of items done.
int OneAfterAnother(const std::vector<std::string>& items,
                    const std::function<Outcome(const std::string&)>& one,
                    const std::function<bool()>& stopRequested = {});

}  // namespace avimor
