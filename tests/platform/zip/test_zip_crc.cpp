/*
 * Checks the CRC-32 function against known values, once over the whole input and once for each way
 * to split it in two, where the first part's result is the starting value for the second.
 */
#include "platform/zip/zip_crc.h"

#include <gtest/gtest.h>

#include <string>

namespace avimor::platform {
namespace {

// The published check values of the CRC-32 zip archives use.
struct CrcCase {
  std::string name;
  std::string bytes;
  std::uint32_t crc;
};

class ZipCrcTest : public testing::TestWithParam<CrcCase> {};

TEST_P(ZipCrcTest, GivesTheZipCrcWholeAndInPieces) {
  const std::string& bytes = GetParam().bytes;
  EXPECT_EQ(ZipCrc32(0, bytes), GetParam().crc);
  // The cut runs up to and including the size, so an empty part on either side must leave the
  // value as it was.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    const std::string_view all(bytes);
    EXPECT_EQ(ZipCrc32(ZipCrc32(0, all.substr(0, cut)), all.substr(cut)), GetParam().crc) << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ZipCrcTest,
    testing::Values(CrcCase{"Empty", "", 0}, CrcCase{"CheckValue", "123456789", 0xCBF43926u},
                    CrcCase{"Sentence", "The quick brown fox jumps over the lazy dog", 0x414FA339u},
                    CrcCase{"ZeroBytes", std::string(4, '\0'), 0x2144DF1Cu}),
    [](const testing::TestParamInfo<CrcCase>& info) { return info.param.name; });

}  // namespace
}  // namespace avimor::platform
