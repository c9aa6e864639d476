#include "platform/archive/entry_name_text.h"

namespace avimor::platform {
namespace {

locale_t Utf8Locale() {
  // Made once and kept for the life of the program, as the C library's own locales are.
  static const locale_t utf8 = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return made != static_cast<locale_t>(nullptr)
               ? made
               : newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
  }();
  return utf8;
}

}  // namespace

// Without a UTF-8 locale on the machine the thread keeps its own, and names that it cannot hold are
// reported as names that cannot be read.
Utf8ThreadLocale::Utf8ThreadLocale()
    : previous_(Utf8Locale() != static_cast<locale_t>(nullptr) ? uselocale(Utf8Locale())
                                                               : static_cast<locale_t>(nullptr)) {}

Utf8ThreadLocale::~Utf8ThreadLocale() {
  if (previous_ != static_cast<locale_t>(nullptr)) {
    uselocale(previous_);
  }
}

}  // namespace avimor::platform
