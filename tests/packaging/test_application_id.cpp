#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "resources/about_resources.h"
#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

const std::string kId(resources::kApplicationId);

// The host of an address such as https://host/path, its labels in reverse order.
std::string ReversedHost(std::string_view address) {
  address.remove_prefix(address.find("://") + 3);
  address = address.substr(0, address.find('/'));
  std::string reversed;
  while (!address.empty()) {
    const std::size_t dot = address.rfind('.');
    const std::string_view label = dot == std::string_view::npos ? address : address.substr(dot + 1);
    reversed += (reversed.empty() ? "" : ".") + std::string(label);
    address = dot == std::string_view::npos ? std::string_view() : address.substr(0, dot);
  }
  return reversed;
}

TEST(ApplicationIdTest, IsTheWebPageHostReversed) {
  EXPECT_EQ(kId, ReversedHost(resources::kWebPageAddress));
}

// The desktop matches the window, its entry, its metainfo and its icon by this one name.
TEST(ApplicationIdTest, NamesTheDesktopEntryTheMetainfoAndTheIcon) {
  const fs::path packaging = fs::path(AVIMOR_SOURCE_DIR) / "packaging";
  const std::string entry = test::ReadFile(packaging / (kId + ".desktop"));
  EXPECT_NE(entry.find("\nIcon=" + kId + "\n"), std::string::npos) << entry;
  const std::string metainfo = test::ReadFile(packaging / (kId + ".metainfo.xml"));
  EXPECT_NE(metainfo.find("<id>" + kId + "</id>"), std::string::npos) << metainfo;
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>"),
            std::string::npos)
      << metainfo;
}

}  // namespace
}  // namespace avimor
