#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

// avimor-cli decode in a working folder of its own, over a prefix without simulators.
class CliDecodeTest : public testing::Test {
 protected:
  CliDecodeTest() {
    test::MakePrefix(dir_ / "prefix", "");
    fs::create_directories(Work());
  }

  fs::path Work() const { return dir_ / "work"; }
  fs::path DriveC() const { return dir_ / "prefix" / "drive_c"; }

  test::RunResult Cli(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "decode");
    return test::RunCli(test::CliPlace::Under(dir_.path()), arguments);
  }

  // Runs ImageMagick's convert in the working folder.
  static void Convert(const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<std::string> argv = {"convert"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const test::RunResult made = test::RunProgram(argv, {}, folder);
    ASSERT_EQ(made.status, 0) << made.err;
  }

  // The pixels as ImageMagick reads them, as a binary PPM.
  static std::string ImageMagickPpm(const fs::path& picture) {
    const fs::path ppm = picture.string() + ".magick.ppm";
    Convert({picture.string(), "-depth", "8", "ppm:" + ppm.string()}, picture.parent_path());
    return test::ReadFile(ppm);
  }

  test::TempDir dir_;
};

struct PictureRow {
  std::string name;
  std::vector<std::string> convert;  // makes the picture (last argument: its file name)
  std::string line;                  // what decode prints
  bool samePixels;                   // decoded exactly as ImageMagick decodes it (not so for JPEG)
  friend void PrintTo(const PictureRow& row, std::ostream* out) { *out << row.name; }
};

class CliDecodePictureTest : public CliDecodeTest, public testing::WithParamInterface<PictureRow> {};

TEST_P(CliDecodePictureTest, PrintsSizeAndBitsAndWritesThePixels) {
  Convert(GetParam().convert, Work());
  const std::string file = GetParam().convert.back().substr(GetParam().convert.back().find(':') + 1);
  const auto sizeOnly = Cli({file});
  ASSERT_EQ(sizeOnly.status, 0) << sizeOnly.err;
  EXPECT_EQ(sizeOnly.out, GetParam().line + "\n");
  EXPECT_EQ(sizeOnly.err, "");

  const auto written = Cli({file, "out.ppm"});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, GetParam().line + "\n");
  const std::string ppm = test::ReadFile(Work() / "out.ppm");
  const std::string size = GetParam().line.substr(0, GetParam().line.find(' '));
  const std::string header =
      "P6\n" + size.substr(0, size.find('x')) + " " + size.substr(size.find('x') + 1) + "\n255\n";
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  if (GetParam().samePixels) {
    EXPECT_EQ(ppm, ImageMagickPpm(Work() / file));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CliDecodePictureTest,
    testing::Values(
        PictureRow{"Png", {"-size", "7x5", "gradient:red-blue", "PNG24:aircraft.png"}, "7x5 24", true},
        PictureRow{
            "PngWithAlpha", {"-size", "6x4", "gradient:red-none", "PNG32:aircraft.png"}, "6x4 32", true},
        PictureRow{"Bmp",
                   {"-size", "5x3", "gradient:yellow-navy", "-type", "TrueColor", "BMP3:panel.bmp"},
                   "5x3 24",
                   true},
        PictureRow{"Gif", {"-size", "9x2", "gradient:white-green", "GIF:aircraft0.gif"}, "9x2 8", true},
        PictureRow{
            "PngNamedGif", {"-size", "4x4", "gradient:red-blue", "PNG24:aircraft1.gif"}, "4x4 24", true},
        PictureRow{"Jpeg", {"-size", "16x8", "gradient:red-blue", "JPEG:aircraft.jpg"}, "16x8 24", false},
        PictureRow{"GreyJpeg",
                   {"-size", "8x8", "gradient:", "-colorspace", "Gray", "JPEG:panel.jpg"},
                   "8x8 8",
                   false}),
    [](const testing::TestParamInfo<PictureRow>& row) { return row.param.name; });

TEST_F(CliDecodeTest, WindowsFormPathsAreLookedUpInThePrefix) {
  fs::create_directories(DriveC() / "Pictures");
  Convert({"-size", "3x2", "gradient:red-blue", "PNG24:AIRCRAFT.PNG"}, DriveC() / "Pictures");
  const auto result = Cli({"C:\\pictures\\aircraft.png", "C:\\Pictures\\out.ppm"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "3x2 24\n");
  EXPECT_EQ(test::ReadFile(DriveC() / "Pictures" / "out.ppm"),
            ImageMagickPpm(DriveC() / "Pictures" / "AIRCRAFT.PNG"));
}

struct FailureRow {
  std::string name;
  std::string file;     // given to decode, in the working folder
  std::string content;  // written there first; nothing is written when empty
  std::string message;  // the start of standard error
  friend void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
};

class CliDecodeFailureTest : public CliDecodeTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(CliDecodeFailureTest, ShowsTheDecodingErrorAndFails) {
  if (!GetParam().content.empty()) {
    test::WriteFile(Work() / GetParam().file, GetParam().content);
  }
  const auto result = Cli({GetParam().file, "out.ppm"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.substr(0, GetParam().message.size()), GetParam().message) << result.err;
  EXPECT_EQ(result.err.back(), '\n');
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one message";
  EXPECT_FALSE(fs::exists(Work() / "out.ppm"));
}

INSTANTIATE_TEST_SUITE_P(Failures, CliDecodeFailureTest,
                         testing::Values(FailureRow{"Missing", "x", "",
                                                    "Avimor Error: Error 1 decoding x: Opening x failed\n"},
                                         FailureRow{"NotAPicture", "notes.txt", "just some text",
                                                    "Avimor Error: Error 3 decoding notes.txt: "},
                                         FailureRow{"Truncated", "aircraft.png",
                                                    std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16),
                                                    "Avimor Error: Error 5 decoding aircraft.png: "}),
                         [](const testing::TestParamInfo<FailureRow>& row) { return row.param.name; });

TEST_F(CliDecodeTest, MissingWindowsFormFileNamesThePathAsGiven) {
  const auto result = Cli({"C:\\Nowhere\\aircraft.bmp"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.err,
      "Avimor Error: Error 1 decoding C:\\Nowhere\\aircraft.bmp: Opening C:\\Nowhere\\aircraft.bmp failed\n");
  EXPECT_EQ(result.err.find(DriveC().string()), std::string::npos) << "no host path in the message";
}

TEST_F(CliDecodeTest, OutputThatCannotBeWrittenFails) {
  Convert({"-size", "3x2", "gradient:red-blue", "PNG24:aircraft.png"}, Work());
  fs::create_directories(Work() / "out.ppm");
  const auto result = Cli({"aircraft.png", "out.ppm"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Avimor: Writing out.ppm failed\n");
}

TEST_F(CliDecodeTest, WrongUseGivesTheUsage) {
  for (const auto& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"a.png", "b.ppm", "c"}}) {
    const auto result = Cli(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("usage:"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace avimor
