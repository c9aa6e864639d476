// libzip turns every entry's DOS time into a time_t with mktime as it reads an archive's directory.
// With TZ unset, the C library looks at /etc/localtime again on every call, a stat per entry;
// naming that same zone in TZ once lets it keep what it read.
#pragma once

namespace avimor::platform {

// Sets TZ to ":/etc/localtime" when it is unset, once per process: the zone the C library uses
// without TZ, so every local time stays the same. A TZ that is set, even empty, is kept.
void KeepLocalTimeZone();

}  // namespace avimor::platform
