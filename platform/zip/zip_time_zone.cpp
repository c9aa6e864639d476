#include "platform/zip/zip_time_zone.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace avimor::platform {

void KeepLocalTimeZone() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (std::getenv("TZ") == nullptr) {
      ::setenv("TZ", ":/etc/localtime", 0);
      ::tzset();
    }
  });
}

}  // namespace avimor::platform
