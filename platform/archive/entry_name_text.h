// Inside the platform layer: entry names as text, whatever the program's locale.
#pragma once

#include <locale.h>

namespace avimor::platform {

// libarchive converts each name it reads (7z's UTF-16, a UTF-8 zip or pax name, RAR's Unicode name)
// into the locale of the calling thread, and fails on anything that locale cannot hold; Avimor
// never sets the program's locale, which is "C". While this lives, the calling thread's locale is
// UTF-8, so every name comes through as UTF-8; other threads and the program's locale are left as
// they are.
class Utf8ThreadLocale {
 public:
  Utf8ThreadLocale();
  ~Utf8ThreadLocale();
  Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
  Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace avimor::platform
