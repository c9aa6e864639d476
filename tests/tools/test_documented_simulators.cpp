// The README, the user guide and the metainfo name every simulator Avimor serves, by the name its View item
// gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/simulators/sim_id.h"
#include "tests/support/fixtures.h"

namespace avimor {
namespace {

std::string FullName(SimId sim) {
  std::string name(GetSimInfo(sim).viewMenuText);
  name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
  return name;
}

class DocumentedSimulatorsTest : public testing::TestWithParam<const char*> {};

TEST_P(DocumentedSimulatorsTest, NamesEverySimulator) {
  // Lines are wrapped anywhere and indented, so any run of blanks and line ends counts as one blank.
  std::string text;
  for (const char c : test::ReadFile(std::string(AVIMOR_SOURCE_DIR) + "/" + GetParam())) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank || (!text.empty() && text.back() != ' ')) {
      text += blank ? ' ' : c;
    }
  }
  for (const SimId sim : kAllSims) {
    EXPECT_NE(text.find(FullName(sim)), std::string::npos) << FullName(sim);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentedSimulatorsTest,
    testing::Values("README.md", "resources/help/index.html", "packaging/org.example.avimor.metainfo.xml"),
    [](const testing::TestParamInfo<const char*>& row) {
      std::string name = row.param;
      name.erase(std::remove_if(name.begin(), name.end(),
                                [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                 name.end());
      return name;
    });

}  // namespace
}  // namespace avimor
