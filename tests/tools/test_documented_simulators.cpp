// The README and the user guide name every simulator Avimor serves, by the name its View item gives.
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
  // Lines are wrapped anywhere, so blanks and line ends count alike.
  std::string text = test::ReadFile(std::string(AVIMOR_SOURCE_DIR) + "/" + GetParam());
  std::replace(text.begin(), text.end(), '\n', ' ');
  for (const SimId sim : kAllSims) {
    EXPECT_NE(text.find(FullName(sim)), std::string::npos) << FullName(sim);
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentedSimulatorsTest,
                         testing::Values("README.md", "resources/help/index.html"),
                         [](const testing::TestParamInfo<const char*>& row) {
                           std::string name = row.param;
                           name.erase(std::remove_if(name.begin(), name.end(),
                                                     [](char c) {
                                                       return !std::isalnum(static_cast<unsigned char>(c));
                                                     }),
                                      name.end());
                           return name;
                         });

}  // namespace
}  // namespace avimor
