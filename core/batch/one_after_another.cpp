#include "core/batch/one_after_another.h"

namespace avimor {

int OneAfterAnother(const std::vector<std::string>& items,
                    const std::function<Outcome(const std::string&)>& one,
                    const std::function<bool()>& stopRequested) {
  int done = 0;
  for (const std::string& item : items) {
    if (done > 0 && stopRequested && stopRequested()) {
      break;
    }
    if (!one(item).IsDone()) {
      break;
    }
    ++done;
  }
  return done;
}

}  // namespace avimor
