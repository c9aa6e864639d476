#include "core/catalogue/aircraft_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace avimor {
namespace {

struct NameCase {
  const char* label;
  const char* name;
  bool archive;
  bool titleFile;
};

class AircraftFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(AircraftFileNames, AreKnownInAnyCapitals) {
  EXPECT_EQ(IsArchiveFileName(GetParam().name), GetParam().archive);
  EXPECT_EQ(IsTitleFileName(GetParam().name), GetParam().titleFile);
}

INSTANTIATE_TEST_SUITE_P(Names, AircraftFileNames,
                         testing::Values(NameCase{"Archive", "Cub.zip", true, false},
                                         NameCase{"ArchiveInCapitals", "CUB.ZIP", true, false},
                                         NameCase{"DottedArchive", "Cub.v2.zip", true, false},
                                         NameCase{"ExtensionAlone", ".zip", false, false},
                                         NameCase{"ExtensionNotLast", "Cub.zip.bak", false, false},
                                         NameCase{"NoDot", "Cubzip", false, false},
                                         NameCase{"Config", "aircraft.cfg", false, true},
                                         NameCase{"ConfigInCapitals", "AIRCRAFT.CFG", false, true},
                                         NameCase{"Library", "Aircraft.Csl", false, true},
                                         NameCase{"OtherConfig", "panel.cfg", false, false}),
                         [](const testing::TestParamInfo<NameCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(AircraftFiles, ArchiveNamesRoundTripTheFolderName) {
  EXPECT_EQ(ArchiveFileName("Piper Cub"), "Piper Cub.zip");
  EXPECT_EQ(ArchiveBaseName("Piper Cub.zip"), "Piper Cub");
  EXPECT_EQ(ArchiveBaseName("CUB.ZIP"), "CUB");
  EXPECT_EQ(ListedConfigEntry(ArchiveBaseName("Cub.zip")), "Cub\\aircraft.cfg");
}

// The titles come from aircraft.cfg, and from aircraft.csl only when aircraft.cfg does not open.
TEST(AircraftFiles, TitleFileIsTheFirstThatOpens) {
  for (const std::set<std::string>& present :
       {std::set<std::string>{"aircraft.cfg", "aircraft.csl"}, {"aircraft.csl"}, {}}) {
    std::vector<std::string> tried;
    const bool opened = OpenTitleFile([&](std::string_view name) {
      tried.emplace_back(name);
      return present.contains(std::string(name));
    });
    EXPECT_EQ(opened, !present.empty());
    const std::vector<std::string> expected = present.contains("aircraft.cfg")
                                                  ? std::vector<std::string>{"aircraft.cfg"}
                                                  : std::vector<std::string>{"aircraft.cfg", "aircraft.csl"};
    EXPECT_EQ(tried, expected);
  }
}

}  // namespace
}  // namespace avimor
