#include "core/prefixes/prefix_settings.h"

#include <cstdio>

#include "core/prefixes/prefix_places.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

constexpr std::size_t kMaxReadablePart = 40;

bool SafeInName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

std::string ReadablePart(const fs::path& canonical) {
  std::string name = canonical.filename().string();
  // Proton's prefixes are all called pfx; the folder above holds the game's app id.
  if (name == "pfx" && canonical.has_parent_path()) {
    name = canonical.parent_path().filename().string() + "-" + name;
  }
  std::string readable;
  for (const char c : name) {
    if (readable.size() == kMaxReadablePart) {
      break;
    }
    if (c == '.' && readable.empty()) {
      continue;
    }
    readable += SafeInName(c) ? c : '_';
  }
  return readable.empty() ? "prefix" : readable;
}

}  // namespace

std::uint32_t Fnv1a32(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

std::string PrefixSettingsName(const fs::path& prefix) {
  const fs::path canonical = CanonicalFolder(prefix);
  char hash[9];
  std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(Fnv1a32(canonical.string())));
  return ReadablePart(canonical) + "-" + hash;
}

fs::path PrefixSettingsFile(const fs::path& prefix, const fs::path& environmentPrefix,
                            const fs::path& defaultFile) {
  if (environmentPrefix.empty() || CanonicalFolder(prefix) == CanonicalFolder(environmentPrefix)) {
    return defaultFile;
  }
  return defaultFile.parent_path() / "prefixes" / PrefixSettingsName(prefix) / "user.reg";
}

}  // namespace avimor
