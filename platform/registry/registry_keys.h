// Keys and values of a registry document: found without regard to case, and changed the way the
// registry changes them, keeping every other line of the file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry_format.h"

namespace avimor::platform::reg {

using KeyPath = std::vector<std::u16string>;

// True when the key has a section or is implied by a section below it; the root always exists.
bool KeyExists(const Document& document, const KeyPath& path);
std::optional<RegValue> FindValue(const Document& document, const KeyPath& path, std::u16string_view name);

// Stores the value. A key without a section gets one at the end, spelled as the keys that already
// exist above it are spelled; an existing value keeps its place and the case of its name, a new
// one follows the key's last value. The key's time stamp becomes `now`.
void SetValue(Document& document, const KeyPath& path, NamedValue value, Clock::time_point now);

// Removes the sections of the key and of every key below it. A parent that only they implied
// keeps existing as an empty key. False for the root and for a key that does not exist.
bool DeleteKeyTree(Document& document, const KeyPath& path, Clock::time_point now);

}  // namespace avimor::platform::reg
