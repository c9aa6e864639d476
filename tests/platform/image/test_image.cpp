// The image kit against pictures written by other encoders: ImageMagick's convert, and a small
// Python writer for the BMP variants convert does not write (RLE4, top-down, hand-made headers).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace avimor::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------------------------
// Scratch space and file helpers

class ScratchFolder {
 public:
  // mkdtemp replaces the six X's in the string it is given, so it gets the writable buffer and
  // path_ is taken only afterwards. An unset or empty TMPDIR falls back to /tmp. If the
  // constructor throws, the destructor does not run, and there is no folder to remove.
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/avimor-image-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
  }
  // Each object owns its folder; a copy would delete the folder while the other object still used
  // it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // The error-code form of remove_all reports a failed removal through its argument instead of
  // throwing, so a leftover folder does not end the test program from inside a destructor.
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Stream buffer iterators take the bytes as they are, without skipping white space. A file that
// cannot be opened gives an empty vector rather than an exception.
Bytes ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream closes when the function returns, so the bytes have left its buffer before a caller
// hands the path to a decoder.
void WriteFile(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode and the string's own length matter here: the text may be a PPM or PAM whose pixel
// bytes include zeros and line feeds. The temporary stream closes at the end of the statement,
// before any command reads the file.
void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Runs a shell command; a fixture that cannot be made is a test failure, not a skip.
void RunCommand(const std::string& command) {
  // The redirection joins error output to normal output. std::system gives zero only when the
  // shell ran and the command succeeded, so a missing tool, a bad argument and a failed start all
  // lead to the exception, which the test framework reports as a failure.
  const int status = std::system((command + " 2>&1").c_str());
  if (status != 0) {
    throw std::runtime_error("fixture command failed: " + command);
  }
}

// Reads size bytes, one to four, starting with the highest. For the bytes 00 7C 00 00 the value
// goes 0, 0, 0x7C and ends as 0x7C00. The checked at() throws on a file that is too short, so a
// stunted fixture fails its test instead of being read past its end.
std::uint32_t LittleEndianAt(const Bytes& bytes, std::size_t offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes.at(offset + static_cast<std::size_t>(i));
  }
  return value;
}

// A plain byte search that gives the offset of the first match, or npos when there is none. The
// variant checks test for npos before they add to the offset.
std::size_t Find(const Bytes& bytes, std::initializer_list<std::uint8_t> needle) {
  const auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
  return at == bytes.end() ? std::string::npos : static_cast<std::size_t>(at - bytes.begin());
}

// The peer writer for what convert does not write. It knows the file formats, not our decoder.
constexpr const char* kPythonWriter = R"PY(
import struct, sys, zlib

def load(path):
    lines = open(path).read().split('\n')
    w, h = map(int, lines[0].split())
    n = int(lines[1])
    colours = [bytes.fromhex(lines[2 + i]) for i in range(n)]  # r, g, b, a
    rows = [list(map(int, lines[2 + n + y].split())) for y in range(h)]  # top row first
    return w, h, colours, rows

def bmp(info, palette, pixels):
    offset = 14 + len(info) + len(palette)
    return b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + info + palette + pixels

def info40(w, h, bits, compression, image_size=0, colours=0):
    return struct.pack('<IiiHHIIiiII', 40, w, h, 1, bits, compression, image_size, 2835, 2835, colours, 0)

def bgr0(colours):
    return b''.join(bytes((c[2], c[1], c[0], 0)) for c in colours)

def padded(line):
    return line + b'\0' * (-len(line) % 4)

def top_down_24(w, h, colours, rows):
    data = b''.join(padded(b''.join(bytes((colours[i][2], colours[i][1], colours[i][0])) for i in row)) for row in rows)
    return bmp(info40(w, -h, 24, 0), b'', data)

def rgb_16(w, h, colours, rows):
    five = lambda v: round(v * 31 / 255)
    pixel = lambda c: struct.pack('<H', (five(c[0]) << 10) | (five(c[1]) << 5) | five(c[2]))
    data = b''.join(padded(b''.join(pixel(colours[i]) for i in row)) for row in reversed(rows))
    return bmp(info40(w, h, 16, 0), b'', data)

def rgb_32(w, h, colours, rows, compression=0, masks=()):
    data = b''.join(b''.join(bytes((colours[i][2], colours[i][1], colours[i][0], 0)) for i in row) for row in reversed(rows))
    return bmp(info40(w, h, 32, compression), b''.join(struct.pack('<I', m) for m in masks), data)

# 16-bit pixels with bit fields, the masks following a 40-byte header; masks are red, green, blue
# and, with compression 6, alpha.
def masked_16(w, h, colours, rows, compression, masks):
    def field(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return round(value * (mask >> shift) / 255) << shift
    pixel = lambda c: struct.pack('<H', sum(field(c[i], m) for i, m in enumerate(masks)))
    data = b''.join(padded(b''.join(pixel(colours[i]) for i in row)) for row in reversed(rows))
    return bmp(info40(w, h, 16, compression), b''.join(struct.pack('<I', m) for m in masks), data)

# OS/2 2.x: a 64-byte header and four-byte palette entries.
def os2_v2(w, h, colours, rows):
    info = struct.pack('<IIIHHIIIIII', 64, w, h, 1, 8, 0, 0, 0, 0, len(colours), 0) + b'\0' * 24
    data = b''.join(padded(bytes(row)) for row in reversed(rows))
    return bmp(info, bgr0(colours), data)

# RLE8 or RLE4, leaving index 0 to the decoder: zeros are skipped with deltas, rows end early
# with end-of-line, all-zero rows are stepped over with a delta, the top zero rows are left to
# end-of-bitmap. Stretches of one index become encoded runs, mixed stretches absolute runs.
def rle(w, h, colours, rows, four):
    out = bytearray()
    stored = list(reversed(rows))
    last = max(y for y, r in enumerate(stored) if any(r))
    for y in range(last + 1):
        row = stored[y]
        if not any(row):
            out += bytes((0, 2, 0, 1))
            continue
        end = max(i for i, v in enumerate(row) if v) + 1
        x = 0
        while x < end:
            n = 0
            if row[x] == 0:
                while x + n < end and row[x + n] == 0 and n < 255:
                    n += 1
                out += bytes((0, 2, n, 0))
            else:
                while x + n < end and row[x + n] != 0 and n < 255:
                    n += 1
                stretch = row[x:x + n]
                if len(set(stretch)) == 1:
                    v = stretch[0]
                    out += bytes((n, (v << 4 | v) if four else v))
                elif n >= 3:
                    if four:
                        packed = bytes((stretch[i] << 4) | (stretch[i + 1] if i + 1 < n else 0) for i in range(0, n, 2))
                    else:
                        packed = bytes(stretch)
                    out += bytes((0, n)) + packed + b'\0' * (len(packed) % 2)
                else:
                    for v in stretch:
                        out += bytes((1, v << 4 if four else v))
            x += n
        out += bytes((0, 0))
    out += bytes((0, 1))
    return bmp(info40(w, h, 4 if four else 8, 2 if four else 1, len(out), len(colours)), bgr0(colours), bytes(out))

def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

def huge_png():
    ihdr = struct.pack('>IIBBBBB', 60000, 60000, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', ihdr) + png_chunk(b'IDAT', zlib.compress(b'\0' * 64)) +
            png_chunk(b'IEND', b''))

def huge_tiff():
    entries = [(256, 4, 1, 100000), (257, 4, 1, 100000), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, 1, 8 + 2 + 9 * 12 + 4), (277, 3, 1, 1), (278, 4, 1, 1), (279, 4, 1, 1)]
    ifd = struct.pack('<H', len(entries)) + b''.join(struct.pack('<HHII', *e) for e in entries) + struct.pack('<I', 0)
    return b'II*\0' + struct.pack('<I', 8) + ifd + b'\0' * 16

writers = {
    'top-down-24': lambda d: top_down_24(*load(d)),
    'rgb-16': lambda d: rgb_16(*load(d)),
    'rgb-32': lambda d: rgb_32(*load(d)),
    'zero-alpha-32': lambda d: rgb_32(*load(d), 6, (0xFF0000, 0xFF00, 0xFF, 0xFF000000)),
    'bit-fields-565': lambda d: masked_16(*load(d), 3, (0xF800, 0x07E0, 0x001F)),
    'alpha-bit-fields-4444': lambda d: masked_16(*load(d), 6, (0x0F00, 0x00F0, 0x000F, 0xF000)),
    'os2-v2': lambda d: os2_v2(*load(d)),
    'rle8': lambda d: rle(*load(d), False),
    'rle4': lambda d: rle(*load(d), True),
    'huge-bmp': lambda d: bmp(info40(100000, 100000, 24, 0), b'', b'\0' * 16),
    'huge-rle8': lambda d: bmp(info40(30000, 30000, 8, 1, 2, 2), bgr0([b'\0\0\0\0', b'\xff\xff\xff\0']), bytes((0, 1))),
    'huge-png': lambda d: huge_png(),
    'huge-tiff': lambda d: huge_tiff(),
    'gif-without-image': lambda d: b'GIF89a' + struct.pack('<HHBBB', 1, 1, 0, 0, 0) + b';',
}
open(sys.argv[3], 'wb').write(writers[sys.argv[1]](sys.argv[2]))
)PY";

// ---------------------------------------------------------------------------------------------
// Known patterns: every pixel's colour follows from its position, so the expected picture never
// comes from a decoder.

struct Pattern {
  int width = 0;
  int height = 0;
  std::vector<Argb> colours;
  std::vector<int> indices;  // top row first

  // Rows lie one after another from the top, so in a picture 23 wide the pixel (2, 1) is index 25.
  // The index then selects the colour.
  Argb At(int x, int y) const { return colours[static_cast<std::size_t>(indices[y * width + x])]; }
  // Looks at the colour table, not at the pixels, so one translucent colour counts even if no
  // pixel uses it. WritePatternInputs and MakeFixture both ask this, which keeps the contents and
  // the extension of the input in step.
  bool HasAlpha() const {
    return std::any_of(colours.begin(), colours.end(), [](Argb c) { return AlphaOf(c) != 255; });
  }
};

// The kinds of transparency the fixtures need: none, one fully clear colour, which a GIF or a
// palette can express, and several levels, which need an alpha channel.
enum class Alpha { kOpaque, kFirstClear, kGraded };

std::vector<Argb> Distinct(int count, Alpha alpha = Alpha::kOpaque) {
  // Steps of 85 survive four-bit alpha exactly: 85 of 255 is 5 of 15, which scales back to 85. The
  // alpha bit-field row therefore loses nothing in this channel.
  static constexpr std::uint8_t kGraded[] = {255, 170, 85, 0};
  std::vector<Argb> colours;
  for (int i = 0; i < count; ++i) {
    std::uint8_t a = 255;
    if (alpha == Alpha::kFirstClear && i == 0) {
      a = 0;
    } else if (alpha == Alpha::kGraded) {
      a = kGraded[i % 4];
    }
    // The casts wrap at 256. Each factor is odd, so every channel alone takes a different value
    // for each of up to 256 colours. Colour 5, for example, gets red 282 - 256 = 26, green 565 -
    // 512 = 53 and blue 345 - 256 = 89.
    colours.push_back(MakeArgb(static_cast<std::uint8_t>(i * 53 + 17),
                               static_cast<std::uint8_t>(i * 101 + 60),
                               static_cast<std::uint8_t>(i * 29 + 200), a));
  }
  return colours;
}

// Needs a count of at least two, as it divides by count - 1. The levels run from exactly 0 to
// exactly 255. With 16 levels the step is 17, so each level fits a four-bit grey without loss;
// with 40 the division rounds down, and the second level is 6.
std::vector<Argb> Greys(int count) {
  std::vector<Argb> colours;
  for (int i = 0; i < count; ++i) {
    const auto level = static_cast<std::uint8_t>(i * 255 / (count - 1));
    colours.push_back(MakeArgb(level, level, level));
  }
  return colours;
}

// Odd sizes, so rows need padding and packed rows end inside a byte.
constexpr int kWidth = 23;
constexpr int kHeight = 7;

Pattern Mixed(std::vector<Argb> colours, int width = kWidth, int height = kHeight) {
  Pattern pattern{width, height, std::move(colours), {}};
  // Counted from the pattern because the parameter has just been moved from.
  const int count = static_cast<int>(pattern.colours.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The product term changes the step from pixel to pixel in each row: 7 in row 0, 8 in row 1.
      // With 40 colours row 0 starts 0, 7, 14 and row 1 starts 3, 11, 19, so rows that are
      // swapped, flipped or shifted by wrong padding do not match.
      pattern.indices.push_back((x * 7 + y * 3 + x * y) % count);
    }
  }
  return pattern;
}

// Mostly index 0, in runs: the shape run-length data takes with skips, runs and literals.
Pattern Sparse(std::vector<Argb> colours) {
  Pattern pattern{kWidth, kHeight, std::move(colours), {}};
  // The table needs at least two colours, because the expressions below take a remainder by this
  // number. Adding 1 to that remainder keeps the drawn pixels off index 0, which stands for the
  // skipped ones.
  const int others = static_cast<int>(pattern.colours.size()) - 1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int index = 0;
      // Rows 0, 2 and 5 are blank. BMP data is stored from the bottom up, so the Python writer
      // meets rows 5 and 2 between others and steps over them with deltas, while row 0 comes last
      // and is left to the end-of-bitmap code.
      const bool blankRow = y == 0 || y % 3 == 2;
      if (!blankRow && x >= 3 && x < 9) {
        // Six equal pixels, from x = 3 to 8, which the Python writer stores as one encoded run.
        index = 1 + y % others;
      } else if (!blankRow && x >= 12 && x < kWidth - 2) {
        // Nine differing pixels, from x = 12 to 20, which become a literal run. Nine is odd on
        // purpose of coverage: RLE8 stores 9 bytes and RLE4 stores 5, and both need a padding
        // byte. The last two columns stay 0, so the row ends early.
        index = 1 + (x * 7 + y) % others;
      }
      pattern.indices.push_back(index);
    }
  }
  return pattern;
}

// Flat 8 by 8 blocks, which JPEG keeps nearly exactly.
Pattern Blocks(std::vector<Argb> colours) {
  // Neither side is a multiple of 8: the last column of blocks is 5 pixels wide and the last row
  // of blocks 5 high, so the decoder has to crop partly used JPEG blocks.
  Pattern pattern{37, 21, std::move(colours), {}};
  const int count = static_cast<int>(pattern.colours.size());
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < pattern.width; ++x) {
      // A row holds five blocks, so the blocks are numbered on from row to row. Pixel (20, 10) is
      // in column 2 of row 1 and gets 2 + 5 = 7. The fifteen blocks wrap around when there are
      // fewer colours.
      pattern.indices.push_back((x / 8 + (y / 8) * 5) % count);
    }
  }
  return pattern;
}

// The pattern as input for the encoders: a PPM (or PAM with alpha) for convert, a plain
// description for the Python writer.
void WritePatternInputs(const Pattern& pattern, const fs::path& image, const fs::path& description) {
  // Collected in a string, which holds zero bytes as well as any others. The order is red, green,
  // blue and, only for a pattern with alpha, alpha.
  std::string pixels;
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < pattern.width; ++x) {
      const Argb c = pattern.At(x, y);
      pixels += static_cast<char>(RedOf(c));
      pixels += static_cast<char>(GreenOf(c));
      pixels += static_cast<char>(BlueOf(c));
      if (pattern.HasAlpha()) {
        pixels += static_cast<char>(AlphaOf(c));
      }
    }
  }
  const std::string size = std::to_string(pattern.width) + " " + std::to_string(pattern.height);
  if (pattern.HasAlpha()) {
    // The header must agree with the loop above: DEPTH 4 and RGB_ALPHA announce four bytes per
    // pixel. A P6 file has no place for alpha, hence the second format.
    WriteText(image, "P7\nWIDTH " + std::to_string(pattern.width) + "\nHEIGHT " +
                         std::to_string(pattern.height) +
                         "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" + pixels);
  } else {
    WriteText(image, "P6\n" + size + "\n255\n" + pixels);
  }
  std::ostringstream text;
  // The Python load function finds things by line number: the size on the first line, the number
  // of colours on the second, then one colour per line, then one line per pixel row. A change here
  // needs the same change there.
  text << size << "\n" << pattern.colours.size() << "\n";
  for (Argb c : pattern.colours) {
    // Eight digits and the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c), AlphaOf(c));
    text << hex << "\n";
  }
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < pattern.width; ++x) {
      text << pattern.indices[static_cast<std::size_t>(y * pattern.width + x)]
           << (x + 1 < pattern.width ? " " : "\n");
    }
  }
  WriteText(description, text.str());
}

// Makes a fixture: {in} is the PPM/PAM, {desc} the description, {py} the Python writer, {out}
// the file made.
fs::path MakeFixture(const ScratchFolder& folder, const Pattern& pattern, std::string command,
                     const std::string& fileName) {
  // Uses the same test as WritePatternInputs, so a .pam name goes with P7 contents and a .ppm name
  // with P6. The input names are fixed, so a second fixture in the same folder overwrites the
  // inputs of the first.
  const std::string extension = pattern.HasAlpha() ? ".pam" : ".ppm";
  const fs::path image = folder / ("pattern" + extension);
  const fs::path description = folder / "pattern.txt";
  const fs::path writer = folder / "writer.py";
  const fs::path out = folder / fileName;
  WritePatternInputs(pattern, image, description);
  WriteText(writer, kPythonWriter);
  // The first pair spells out its type because the type of the whole list is deduced from it; the
  // bare braces after it give nothing to deduce from.
  for (const auto& [key, value] : {std::pair<std::string, fs::path>{"{in}", image},
                                   {"{desc}", description},
                                   {"{py}", writer},
                                   {"{out}", out}}) {
    // Replaces every occurrence, and a command may leave a placeholder out. The quotes keep a path
    // with spaces in one piece, and the shell joins them to what stands before, so BMP3:{out}
    // still reaches convert as a single argument.
    for (std::size_t at; (at = command.find(key)) != std::string::npos;) {
      command.replace(at, key.size(), "'" + value.string() + "'");
    }
  }
  RunCommand(command);
  return out;
}

// Compares every pixel; a transparent pixel's colour is left open, as formats drop it.
::testing::AssertionResult MatchesPattern(const Picture& picture, const Pattern& pattern, int tolerance) {
  // The size comes first because the loops below use the pattern's bounds to read the picture.
  if (picture.Width() != pattern.width || picture.Height() != pattern.height) {
    return ::testing::AssertionFailure() << "size " << picture.Width() << "x" << picture.Height()
                                         << ", expected " << pattern.width << "x" << pattern.height;
  }
  int mismatches = 0;
  std::ostringstream first;
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < pattern.width; ++x) {
      const Argb got = picture.ColorAt(x, y);
      const Argb want = pattern.At(x, y);
      // Differences are taken as int, so they can be negative before abs. Each channel is held to
      // the tolerance separately; the errors are not summed.
      auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
      // Alpha is compared for each pixel, even where the colour is left open. Otherwise a
      // transparent pixel that came out opaque would pass.
      const bool alphaOk = near(AlphaOf(got), AlphaOf(want));
      const bool colourOk =
          AlphaOf(want) == 0 || (near(RedOf(got), RedOf(want)) && near(GreenOf(got), GreenOf(want)) &&
                                 near(BlueOf(got), BlueOf(want)));
      if (!alphaOk || !colourOk) {
        // All mismatches are counted but only the first is described. The count tells a single bad
        // pixel from a picture that is wrong throughout, without thousands of lines of output.
        if (mismatches++ == 0) {
          first << std::hex << "first at (" << std::dec << x << "," << y << "): got " << std::hex << got
                << ", expected " << want;
        }
      }
    }
  }
  if (mismatches > 0) {
    return ::testing::AssertionFailure() << mismatches << " pixels differ; " << first.str();
  }
  return ::testing::AssertionSuccess();
}

// Table rows print as their names in test failures.
template <typename Row>
requires requires(const Row& row) {
  row.name;
}
// The constraint limits this overload to types with a name member, such as the rows of the tables;
// other types keep the framework's own printing.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// Runs the action and gives the code of the PictureError it throws. Another exception type passes
// through and fails the test by itself. If nothing is thrown, the failure is recorded here, so the
// test fails whatever code the caller compares with; the value returned then only completes the
// function.
PictureErrorCode ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PictureError& error) {
    return error.Code();
  }
  ADD_FAILURE() << "no PictureError";
  return PictureErrorCode{0};
}

// ---------------------------------------------------------------------------------------------
// Decoding: each format and variant, from its peer encoder, against the pattern it was made of

struct DecodeCase {
  const char* name;
  // A function, not a finished pattern, so the pixels are built when the row's test runs rather
  // than when the table is set up.
  Pattern (*pattern)();
  // A shell command with the placeholders that MakeFixture fills in.
  const char* command;
  const char* fileName;
  // The depth of the decoded picture, which can differ from the file's: four-bit palettes become 8
  // and 16-bit colours become 24, or 32 with alpha.
  int bitsPerPixel;
  // The largest difference allowed in any one channel; 0 asks for exact pixels.
  int tolerance;
  // Confirms the encoder wrote the variant the row is about.
  bool (*isVariant)(const Bytes& file);
};

// Holds for files with a 40-byte or longer header of that family: after the 14-byte file header,
// the depth lies 14 bytes in, at 28, and the compression 16 bytes in, at 30. Compression 0 is
// plain, 1 is RLE8, 2 is RLE4, 3 is bit fields and 6 is bit fields with alpha.
bool BmpBits(const Bytes& f, int bits, int compression) {
  return LittleEndianAt(f, 28, 2) == static_cast<std::uint32_t>(bits) &&
         LittleEndianAt(f, 30, 4) == static_cast<std::uint32_t>(compression);
}
// The header chunk comes first in a PNG: 8 bytes of signature, 4 of length, 4 of type, then 4 each
// for width and height, which puts the depth at 24 and the colour type at 25. Type 0 is grey, 2 is
// RGB, 3 is palette and 6 is RGB with alpha.
bool PngType(const Bytes& f, int depth, int colourType) {
  return f.at(24) == depth && f.at(25) == colourType;
}
// The frame header holds the marker (2 bytes), length (2), precision (1), height (2) and width
// (2), so the number of components is at offset 9. Marker 0xC0 is baseline and 0xC2 is
// progressive.
bool JpegComponents(const Bytes& f, std::uint8_t sof, int components) {
  const std::size_t at = Find(f, {0xFF, sof});
  return at != std::string::npos && f.at(at + 9) == components;
}

// The tolerances follow from the formats. Five-bit channels have steps of about 8.2, so rounding
// to the nearest costs about 4 and the Python rows allow 5; the convert rows allow 9, a little
// over a full step. Four-bit channels have steps of 17, so half a step is 8.5 and the row allows
// 9. JPEG is lossy even at quality 100, hence 12. Formats that keep eight bits per channel are
// mostly held to 0.
const DecodeCase kDecodeCases[] = {
    {"Bmp1", [] { return Mixed(Distinct(2)); }, "convert {in} -type Palette -compress None BMP3:{out}",
     "p.bmp", 1, 0, [](const Bytes& f) { return BmpBits(f, 1, 0); }},
    {"Bmp4", [] { return Mixed(Distinct(16)); }, "convert {in} -type Palette -compress None BMP3:{out}",
     "p.bmp", 8, 0, [](const Bytes& f) { return BmpBits(f, 4, 0); }},
    {"Bmp8", [] { return Mixed(Distinct(40)); }, "convert {in} -type Palette -compress None BMP3:{out}",
     "p.bmp", 8, 0, [](const Bytes& f) { return BmpBits(f, 8, 0); }},
    {"Bmp8Rle", [] { return Mixed(Distinct(40)); }, "convert {in} -type Palette -compress RLE BMP3:{out}",
     "p.bmp", 8, 0, [](const Bytes& f) { return BmpBits(f, 8, 1); }},
    {"Bmp8RleWithSkips", [] { return Sparse(Distinct(40)); }, "python3 {py} rle8 {desc} {out}", "p.bmp", 8, 0,
     [](const Bytes& f) { return BmpBits(f, 8, 1); }},
    {"Bmp4RleWithSkips", [] { return Sparse(Distinct(16)); }, "python3 {py} rle4 {desc} {out}", "p.bmp", 8, 0,
     [](const Bytes& f) { return BmpBits(f, 4, 2); }},
    {"Bmp16Rgb555", [] { return Mixed(Distinct(40)); }, "python3 {py} rgb-16 {desc} {out}", "p.bmp", 24, 5,
     [](const Bytes& f) { return BmpBits(f, 16, 0); }},
    {"Bmp16BitFields555", [] { return Mixed(Distinct(40)); }, "convert {in} -define bmp:subtype=RGB555 {out}",
     "p.bmp", 24, 9, [](const Bytes& f) { return BmpBits(f, 16, 3) && LittleEndianAt(f, 54, 4) == 0x7C00; }},
    {"Bmp16BitFields565", [] { return Mixed(Distinct(40)); }, "convert {in} -define bmp:subtype=RGB565 {out}",
     "p.bmp", 24, 9, [](const Bytes& f) { return BmpBits(f, 16, 3) && LittleEndianAt(f, 54, 4) == 0xF800; }},
    {"Bmp16BitFieldsAfterHeader", [] { return Mixed(Distinct(40)); },
     "python3 {py} bit-fields-565 {desc} {out}", "p.bmp", 24, 5,
     [](const Bytes& f) { return BmpBits(f, 16, 3) && LittleEndianAt(f, 14, 4) == 40; }},
    {"Bmp16AlphaBitFields", [] { return Mixed(Distinct(40, Alpha::kGraded)); },
     "python3 {py} alpha-bit-fields-4444 {desc} {out}", "p.bmp", 32, 9,
     [](const Bytes& f) { return BmpBits(f, 16, 6); }},
    {"Bmp24", [] { return Mixed(Distinct(100)); }, "convert {in} -type TrueColor BMP3:{out}", "p.bmp", 24, 0,
     [](const Bytes& f) { return BmpBits(f, 24, 0); }},
    {"Bmp24TopDown", [] { return Mixed(Distinct(100)); }, "python3 {py} top-down-24 {desc} {out}", "p.bmp",
     24, 0,
     [](const Bytes& f) {
       // A negative height marks rows stored from the top down. LittleEndianAt gives an unsigned
       // value, which is never below zero, so the cast has to come before the comparison.
       return BmpBits(f, 24, 0) && static_cast<std::int32_t>(LittleEndianAt(f, 22, 4)) < 0;
     }},
    {"Bmp32Rgb", [] { return Mixed(Distinct(100)); }, "python3 {py} rgb-32 {desc} {out}", "p.bmp", 24, 0,
     [](const Bytes& f) { return BmpBits(f, 32, 0); }},
    {"Bmp32Alpha", [] { return Mixed(Distinct(100, Alpha::kGraded)); }, "convert {in} BMP:{out}", "p.bmp", 32,
     0, [](const Bytes& f) { return BmpBits(f, 32, 3) && LittleEndianAt(f, 66, 4) == 0xFF000000; }},
    {"Bmp32AlphaMaskUnused", [] { return Mixed(Distinct(100)); }, "python3 {py} zero-alpha-32 {desc} {out}",
     "p.bmp", 32, 0, [](const Bytes& f) { return BmpBits(f, 32, 6); }},
    {"BmpOs2V2", [] { return Mixed(Distinct(40)); }, "python3 {py} os2-v2 {desc} {out}", "p.bmp", 8, 0,
     [](const Bytes& f) { return LittleEndianAt(f, 14, 4) == 64 && LittleEndianAt(f, 28, 2) == 8; }},
    {"BmpOs2Core8", [] { return Mixed(Distinct(40)); },
     "convert {in} -type Palette -compress None BMP2:{out}", "p.bmp", 8, 0,
     [](const Bytes& f) { return LittleEndianAt(f, 14, 4) == 12 && LittleEndianAt(f, 24, 2) == 8; }},
    {"BmpOs2Core24", [] { return Mixed(Distinct(100)); }, "convert {in} -type TrueColor BMP2:{out}", "p.bmp",
     24, 0, [](const Bytes& f) { return LittleEndianAt(f, 14, 4) == 12 && LittleEndianAt(f, 24, 2) == 24; }},
    {"PngPalette1", [] { return Mixed(Distinct(2)); }, "convert {in} -define png:bit-depth=1 PNG8:{out}",
     "p.png", 1, 0, [](const Bytes& f) { return PngType(f, 1, 3); }},
    {"PngPalette8", [] { return Mixed(Distinct(40)); }, "convert {in} PNG8:{out}", "p.png", 8, 0,
     [](const Bytes& f) { return PngType(f, 8, 3); }},
    {"PngPaletteTransparent", [] { return Mixed(Distinct(40, Alpha::kFirstClear)); },
     "convert {in} PNG8:{out}", "p.png", 8, 0,
     [](const Bytes& f) {
       // The colour type stays 3 with or without transparency; the palette's alpha values are in a
       // separate tRNS chunk, so that has to be looked for as well.
       return PngType(f, 8, 3) && Find(f, {'t', 'R', 'N', 'S'}) != std::string::npos;
     }},
    {"PngGrey8", [] { return Mixed(Greys(40)); }, "convert {in} -type Grayscale -depth 8 PNG:{out}", "p.png",
     8, 0, [](const Bytes& f) { return PngType(f, 8, 0); }},
    {"PngGrey4", [] { return Mixed(Greys(16)); }, "convert {in} -type Grayscale -depth 4 PNG:{out}", "p.png",
     8, 0, [](const Bytes& f) { return PngType(f, 4, 0); }},
    {"PngRgb16", [] { return Mixed(Distinct(100)); }, "convert {in} -depth 16 PNG48:{out}", "p.png", 24, 0,
     [](const Bytes& f) { return PngType(f, 16, 2); }},
    {"PngRgbAlpha", [] { return Mixed(Distinct(100, Alpha::kGraded)); }, "convert {in} PNG32:{out}", "p.png",
     32, 0, [](const Bytes& f) { return PngType(f, 8, 6); }},
    {"PngRgbAlpha16", [] { return Mixed(Distinct(100, Alpha::kGraded)); },
     "convert {in} -depth 16 PNG64:{out}", "p.png", 32, 0, [](const Bytes& f) { return PngType(f, 16, 6); }},
    {"PngInterlaced", [] { return Mixed(Distinct(100)); }, "convert {in} -interlace PNG PNG24:{out}", "p.png",
     24, 0, [](const Bytes& f) { return PngType(f, 8, 2) && f.at(28) == 1; }},
    {"JpegBaseline", [] { return Blocks(Distinct(12)); },
     "convert {in} -quality 100 -sampling-factor 1x1 {out}", "p.jpg", 24, 12,
     [](const Bytes& f) { return JpegComponents(f, 0xC0, 3); }},
    {"JpegProgressive", [] { return Blocks(Distinct(12)); },
     "convert {in} -quality 100 -sampling-factor 1x1 -interlace JPEG {out}", "p.jpg", 24, 12,
     [](const Bytes& f) { return JpegComponents(f, 0xC2, 3); }},
    {"JpegGrey", [] { return Blocks(Greys(12)); }, "convert {in} -quality 100 -type Grayscale {out}", "p.jpg",
     8, 12, [](const Bytes& f) { return JpegComponents(f, 0xC0, 1); }},
    {"Gif", [] { return Mixed(Distinct(40)); }, "convert {in} GIF:{out}", "p.gif", 8, 0,
     [](const Bytes& f) { return (f.at(10) & 0x80) != 0; }},
    {"GifTransparent", [] { return Mixed(Distinct(40, Alpha::kFirstClear)); }, "convert {in} GIF:{out}",
     "p.gif", 8, 0,
     [](const Bytes& f) {
       // These two bytes open a graphic control extension, the block in which a GIF names its
       // transparent colour.
       return Find(f, {0x21, 0xF9}) != std::string::npos;
     }},
    {"GifInterlaced", [] { return Mixed(Distinct(40)); }, "convert {in} -interlace GIF GIF:{out}", "p.gif", 8,
     0,
     [](const Bytes& f) {
       // An image descriptor starts with 0x2C, followed by left and top, both zero here. Two bytes
       // each for left, top, width and height put the flags at offset 9, where bit 0x40 means
       // interlaced rows.
       const std::size_t image = Find(f, {0x2C, 0, 0, 0, 0});
       return image != std::string::npos && (f.at(image + 9) & 0x40) != 0;
     }},
    {"TiffLzw", [] { return Mixed(Distinct(100)); }, "convert {in} -compress LZW TIFF:{out}", "p.tif", 24, 0,
     [](const Bytes& f) { return f.at(0) == 'I' || f.at(0) == 'M'; }},
    {"TiffPalette", [] { return Mixed(Distinct(40)); },
     "convert {in} -type Palette -compress None TIFF:{out}", "p.tif", 24, 0,
     [](const Bytes& f) { return f.at(0) == 'I' || f.at(0) == 'M'; }},
    {"TiffAlpha", [] { return Mixed(Distinct(100, Alpha::kGraded)); },
     "convert {in} -compress Zip TIFF:{out}", "p.tif", 32, 2,
     [](const Bytes& f) { return f.at(0) == 'I' || f.at(0) == 'M'; }},
};

class DecodeFormat : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeFormat, GivesTheEncodedPixelsAtTheDepthOfTheFile) {
  const DecodeCase& row = GetParam();
  const ScratchFolder folder;
  const Pattern pattern = row.pattern();
  const fs::path file = MakeFixture(folder, pattern, row.command, row.fileName);
  // Stops here on a mismatch: if another release of the encoder picks a different variant,
  // decoding it correctly would prove nothing about the one in the row's name.
  ASSERT_TRUE(row.isVariant(ReadFile(file))) << "the encoder did not write the variant under test";

  const Picture picture = DecodePictureFile(file);
  EXPECT_EQ(picture.BitsPerPixel(), row.bitsPerPixel);
  // Alpha counts here too. The file of Bmp32AlphaMaskUnused stores alpha 0 in every pixel, yet its
  // pattern is opaque, so the decoder must give 255 for the row to pass.
  EXPECT_TRUE(MatchesPattern(picture, pattern, row.tolerance));
  if (picture.BitsPerPixel() <= 8) {
    // A palette has 2 or 256 entries by depth, however few the file lists, so any index a pixel
    // can hold has an entry. A file with 40 colours still gives 256.
    EXPECT_EQ(picture.Palette().size(), std::size_t{1} << picture.BitsPerPixel());
  }
  EXPECT_GE(picture.Stride() * 8, static_cast<std::size_t>(picture.Width()) * picture.BitsPerPixel());
  // Rows are padded to four bytes. At 24 bits, 23 pixels take 69 bytes, so the stride has to be at
  // least 72.
  EXPECT_EQ(picture.Stride() % 4, 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeFormat, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeByContents, APngNamedGifDecodesAsPng) {
  const ScratchFolder folder;
  const Pattern pattern = Mixed(Distinct(100, Alpha::kGraded));
  // The format prefix decides what convert writes, whatever the extension says. The result is PNG
  // data under a GIF name, which a decoder going by the name would get wrong.
  const fs::path file = MakeFixture(folder, pattern, "convert {in} PNG32:{out}", "aircraft.gif");
  const Picture picture = DecodePictureFile(file);
  EXPECT_EQ(picture.BitsPerPixel(), 32);
  EXPECT_TRUE(MatchesPattern(picture, pattern, 0));
}

TEST(DecodeByContents, ABmpNamedJpgDecodesAsBmp) {
  const ScratchFolder folder;
  const Pattern pattern = Mixed(Distinct(40));
  const fs::path file =
      MakeFixture(folder, pattern, "convert {in} -type Palette -compress None BMP3:{out}", "aircraft.jpg");
  // The same mismatch for a format with a very short signature, and with a palette picture.
  EXPECT_TRUE(MatchesPattern(DecodePictureFile(file), pattern, 0));
}

TEST(DecodeResource, GivesWhatTheSameBytesInAFileGive) {
  const ScratchFolder folder;
  const Pattern pattern = Blocks(Distinct(12));
  const fs::path file = MakeFixture(folder, pattern, "convert {in} -quality 90 {out}", "about.jpg");
  const Picture fromFile = DecodePictureFile(file);
  // The same file goes through both entry points. JPEG changes the pixels, so the two results are
  // compared with each other and not with the pattern.
  const Picture fromResource = DecodePictureResource(ReadFile(file));
  EXPECT_EQ(fromResource.BitsPerPixel(), fromFile.BitsPerPixel());
  // The PPM form holds the size and each pixel's colour, so one string comparison covers the whole
  // picture.
  EXPECT_EQ(EncodePpm(fromResource), EncodePpm(fromFile));
}

// ---------------------------------------------------------------------------------------------
// Files that cannot be read

TEST(DecodeFile, AMissingFileCannotBeOpened) {
  const ScratchFolder folder;
  const fs::path missing = folder / "aircraft.bmp";
  try {
    DecodePictureFile(missing);
    // FAIL records the failure and returns from the test, so it cannot be mistaken for the
    // exception caught below.
    FAIL() << "decoded a missing file";
  } catch (const PictureError& error) {
    EXPECT_EQ(error.Code(), PictureErrorCode::kOpenFailed);
    EXPECT_EQ(error.Number(), 1);
    // With no second argument, the message gives the path that was opened.
    EXPECT_EQ(std::string(error.what()), "Opening " + missing.string() + " failed");
  }
}

TEST(DecodeFile, TheMessageNamesThePathAsTheUserKnowsIt) {
  const ScratchFolder folder;
  fs::create_directory(folder / "aircraft.png");
  // Two ways for opening to fail, a path that does not exist and one that is a folder; the message
  // must name the second argument for both.
  for (const fs::path& file : {folder / "missing.bmp", folder / "aircraft.png"}) {
    try {
      DecodePictureFile(file, "C:\\WINDOWS\\TEMP\\Cessna\\aircraft.bmp");
      // Unlike FAIL, this does not leave the test, so the other path is still tried.
      ADD_FAILURE() << "decoded " << file;
    } catch (const PictureError& error) {
      EXPECT_EQ(error.Code(), PictureErrorCode::kOpenFailed);
      EXPECT_EQ(std::string(error.what()), "Opening C:\\WINDOWS\\TEMP\\Cessna\\aircraft.bmp failed");
    }
  }
}

TEST(DecodeFile, AFolderCannotBeOpened) {
  const ScratchFolder folder;
  fs::create_directory(folder / "aircraft.png");
  // A case of its own because on POSIX systems a folder can be opened for reading, and only
  // reading from it fails. The decoder must still report it as a failed open.
  EXPECT_EQ(ErrorOf([&] { DecodePictureFile(folder / "aircraft.png"); }), PictureErrorCode::kOpenFailed);
}

TEST(DecodeFile, AFileAboveTheSizeLimitIsRefusedUnread) {
  const ScratchFolder folder;
  const fs::path file = folder / "huge.bmp";
  // A valid BMP signature, so the contents give no reason to answer kUnknownFormat instead.
  WriteFile(file, {'B', 'M'});
  // One byte over is the smallest size that must be refused.
  fs::resize_file(file, kMaxPictureFileBytes + 1);  // sparse: nothing is written
  EXPECT_EQ(ErrorOf([&] { DecodePictureFile(file); }), PictureErrorCode::kTooLarge);
}

// Every format, cut short or damaged: always a PictureError, never a crash or a hang.
struct DamageCase {
  const char* name;
  const char* base;  // a key of BaseFixtures()
  // Takes the bytes by value, so each row damages a copy and the shared fixtures stay whole. It is
  // a std::function because the helpers below capture their offsets and bytes, which a plain
  // function pointer cannot hold.
  std::function<Bytes(Bytes)> damage;
  PictureErrorCode code;
};

// The minimum keeps resize from lengthening a short file with zeros. Rows that say CutTo(1 << 20)
// use this to pass small fixtures through unchanged: the huge-bmp file is only 14 + 40 + 16 = 70
// bytes.
std::function<Bytes(Bytes)> CutTo(std::size_t size) {
  return [size](Bytes bytes) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
  };
}
std::function<Bytes(Bytes)> CutToHalf() {
  return [](Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
  };
}
// Overwrites in place and keeps the length. The offset plus the new bytes must fit inside the
// file, since std::copy does not check.
std::function<Bytes(Bytes)> Patch(std::size_t offset, Bytes with) {
  return [offset, with](Bytes bytes) {
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
  };
}
// The distance must be at least the length of the new bytes. The size is read before the vector is
// moved, because the called expression is evaluated before its argument.
std::function<Bytes(Bytes)> PatchFromEnd(std::size_t distance, Bytes with) {
  return [distance, with](Bytes bytes) { return Patch(bytes.size() - distance, with)(std::move(bytes)); };
}
// Patches relative to the first JPEG marker of that kind.
std::function<Bytes(Bytes)> PatchAfterMarker(std::uint8_t marker, std::size_t offset, Bytes with) {
  // The offset counts from the marker's 0xFF byte. In a frame header, 4 is the precision and 5 is
  // the first byte of the height, followed by the width.
  return [=](Bytes bytes) { return Patch(Find(bytes, {0xFF, marker}) + offset, with)(std::move(bytes)); };
}
// Ignores the base fixture, so the base named in such a row does not matter.
std::function<Bytes(Bytes)> Replace(Bytes with) {
  return [with](Bytes) { return with; };
}

// The undamaged files, made once: the pattern in each format.
const std::map<std::string, Bytes>& BaseFixtures() {
  // Built on the first call and kept until the program ends, so the encoders run once for all
  // rows. The files go with the scratch folder when the lambda returns; only the bytes remain.
  static const std::map<std::string, Bytes> fixtures = [] {
    const ScratchFolder folder;
    // Larger than the usual pattern, so that cutting a file in half falls inside the pixel data:
    // the 24-bit BMP has 54 bytes of headers and 9216 of pixels, and half of that leaves 4635.
    const Pattern pattern = Mixed(Distinct(40), 64, 48);
    std::map<std::string, Bytes> made;
    auto make = [&](const std::string& key, const std::string& command, const std::string& name) {
      // The bytes are read at once, so the next fixture may reuse the same file name.
      made[key] = ReadFile(MakeFixture(folder, pattern, command, name));
    };
    make("bmp", "convert {in} -type TrueColor BMP3:{out}", "p.bmp");
    make("bmp-rle8", "convert {in} -type Palette -compress RLE BMP3:{out}", "p.bmp");
    make("png", "convert {in} PNG24:{out}", "p.png");
    make("jpeg", "convert {in} {out}", "p.jpg");
    make("jpeg-progressive", "convert {in} -interlace JPEG {out}", "p.jpg");
    make("gif", "convert {in} GIF:{out}", "p.gif");
    make("tiff", "convert {in} -compress LZW TIFF:{out}", "p.tif");
    // The name serves as both the writer's key in the Python script and the key in this map. These
    // writers are handed the description but do not use it; their contents are fixed.
    for (const char* python : {"huge-bmp", "huge-rle8", "huge-png", "huge-tiff", "gif-without-image"}) {
      make(python, std::string("python3 {py} ") + python + " {desc} {out}", "p.bin");
    }
    return made;
  }();
  return fixtures;
}

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, GivesAPictureError) {
  const DamageCase& row = GetParam();
  // A base name that is not in the map throws from at(), so a typing error in the table fails its
  // row.
  const Bytes bytes = row.damage(BaseFixtures().at(row.base));
  const ScratchFolder folder;
  const fs::path file = folder / "aircraft.bin";
  WriteFile(file, bytes);
  EXPECT_EQ(ErrorOf([&] { DecodePictureFile(file); }), row.code);
  // The same bytes from memory must give the same code as from the file, whose .bin name says
  // nothing about the format.
  EXPECT_EQ(ErrorOf([&] { DecodePictureResource(bytes); }), row.code);
}

using enum PictureErrorCode;
// The cut files keep enough of their start to be recognised, hence kDamaged and not
// kUnknownFormat. In a BMP, offset 10 holds where the pixels start, 14 the header size, 18 the
// width, 28 the depth and 30 the compression. PNG offset 29 is the header chunk's checksum, after
// 8 + 8 + 13 bytes. GIF offset 6 is the width and height, and TIFF offset 4 is where the first
// directory lies. BmpRle8LiteralPastTheEnd announces 255 literal pixels with two bytes left.
// JpegHuge writes 0xEA60, which is 60000, as both height and width.
const DamageCase kDamageCases[] = {
    {"BmpHeaderCut", "bmp", CutTo(20), kDamaged},
    {"BmpPixelsCut", "bmp", CutToHalf(), kDamaged},
    {"BmpUnknownDepth", "bmp", Patch(28, {7, 0}), kUnsupported},
    {"BmpUnknownCompression", "bmp", Patch(30, {9, 0, 0, 0}), kUnsupported},
    {"BmpUnknownHeaderSize", "bmp", Patch(14, {200, 0, 0, 0}), kUnsupported},
    {"BmpPixelsOutsideFile", "bmp", Patch(10, {0xF0, 0xFF, 0xFF, 0xFF}), kDamaged},
    {"BmpZeroWidth", "bmp", Patch(18, {0, 0, 0, 0}), kInvalidSize},
    {"BmpNegativeWidth", "bmp", Patch(18, {0xFF, 0xFF, 0xFF, 0xFF}), kInvalidSize},
    {"BmpRle8Cut", "bmp-rle8", CutToHalf(), kDamaged},
    {"BmpRle8LiteralPastTheEnd", "bmp-rle8", PatchFromEnd(4, {0, 255, 0, 0}), kDamaged},
    {"BmpHuge", "huge-bmp", CutTo(1 << 20), kTooLarge},
    {"BmpHugeRle", "huge-rle8", CutTo(1 << 20), kTooLarge},
    {"PngSignatureOnly", "png", CutTo(8), kDamaged},
    {"PngHeaderCut", "png", CutTo(20), kDamaged},
    {"PngDataCut", "png", CutToHalf(), kDamaged},
    {"PngHeaderChecksum", "png", Patch(29, {0, 0, 0, 0}), kDamaged},
    {"PngHuge", "huge-png", CutTo(1 << 20), kTooLarge},
    {"JpegStartOnly", "jpeg", CutTo(3), kDamaged},
    {"JpegCut", "jpeg", CutToHalf(), kDamaged},
    {"JpegProgressiveCut", "jpeg-progressive", CutToHalf(), kDamaged},
    {"JpegBadPrecision", "jpeg", PatchAfterMarker(0xC0, 4, {0xFF}), kDamaged},
    {"JpegHuge", "jpeg", PatchAfterMarker(0xC0, 5, {0xEA, 0x60, 0xEA, 0x60}), kTooLarge},
    {"GifHeaderCut", "gif", CutTo(10), kDamaged},
    {"GifDataCut", "gif", CutToHalf(), kDamaged},
    {"GifWithoutImage", "gif-without-image", CutTo(1 << 20), kDamaged},
    {"GifHuge", "gif", Patch(6, {0xFF, 0xFF, 0xFF, 0xFF}), kTooLarge},
    {"TiffHeaderCut", "tiff", CutTo(6), kDamaged},
    {"TiffCut", "tiff", CutToHalf(), kDamaged},
    {"TiffDirectoryOutsideFile", "tiff", Patch(4, {0xF0, 0xFF, 0xFF, 0x7F}), kDamaged},
    {"TiffHuge", "huge-tiff", CutTo(1 << 20), kTooLarge},
    {"Text", "bmp", Replace({'h', 'e', 'l', 'l', 'o'}), kUnknownFormat},
    {"Empty", "bmp", Replace({}), kUnknownFormat},
};

INSTANTIATE_TEST_SUITE_P(Formats, DamagedFile, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Resizing

// A picture of one colour at the given depth, made directly.
Picture Flat(int width, int height, int bitsPerPixel, Argb colour) {
  Picture picture(width, height, bitsPerPixel);
  if (bitsPerPixel <= 8) {
    // The colour goes to entry 1, so a resize that ignored the indices and used entry 0 throughout
    // would show.
    picture.Palette()[1] = colour;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* row = picture.Row(y);
      switch (bitsPerPixel) {
        case 1:
          // The leftmost pixel is the highest bit of its byte: x = 10 is byte 1, and 0x80 >> 2
          // gives 0x20.
          row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
          break;
        case 8:
          row[x] = 1;
          break;
        default:
          for (int byte = 0; byte < bitsPerPixel / 8; ++byte) {
            // Lowest byte first puts blue, green, red and, at 32 bits, alpha in memory in that
            // order. At 24 bits the loop stops after three bytes, and pixel 2 starts at byte 6.
            row[x * bitsPerPixel / 8 + byte] = static_cast<std::uint8_t>(colour >> (8 * byte));
          }
      }
    }
  }
  return picture;
}

struct FlatCase {
  const char* name;
  int bitsPerPixel;
  Argb colour;
  // The depth after resizing. Blended colours need not be in a palette, so palette pictures become
  // 24-bit, or 32-bit when a palette colour has alpha.
  int resultBits;
};

class ResizeFlat : public ::testing::TestWithParam<FlatCase> {};

TEST_P(ResizeFlat, KeepsTheColourAtExactlyTheSizeAsked) {
  const FlatCase& row = GetParam();
  Picture picture = Flat(640, 480, row.bitsPerPixel, row.colour);
  // Works in place. The factors, about 2.8 across and 3.4 down, are not whole numbers, so source
  // pixels are shared between results; weights that did not add up exactly would shift the flat
  // colour.
  ResizePicture(picture, 225, 140);
  ASSERT_EQ(picture.Width(), 225);
  ASSERT_EQ(picture.Height(), 140);
  EXPECT_EQ(picture.BitsPerPixel(), row.resultBits);
  int wrong = 0;
  for (int y = 0; y < 140; ++y) {
    for (int x = 0; x < 225; ++x) {
      // The comparison adds 0 or 1, so one expectation covers all 31500 pixels with one message.
      wrong += picture.ColorAt(x, y) != row.colour;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, ResizeFlat,
                         ::testing::Values(FlatCase{"Mono", 1, MakeArgb(0x33, 0x66, 0x99), 24},
                                           FlatCase{"Palette", 8, MakeArgb(0x12, 0xEF, 0x80), 24},
                                           FlatCase{"PaletteAlpha", 8, MakeArgb(0x12, 0xEF, 0x80, 0x40), 32},
                                           FlatCase{"TrueColour", 24, MakeArgb(0x33, 0x66, 0x99), 24},
                                           FlatCase{"Alpha", 32, MakeArgb(0xC0, 0x20, 0x70, 0x80), 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Resize, ADecodedPictureShrinksToThePictureControlSizeAndStaysMonotonic) {
  const ScratchFolder folder;
  // A gradient runs from top to bottom, so the red one is made 480 by 640 and turned on its side
  // to match the blue one. Plus adds them, and since they use different channels, each can be
  // checked alone.
  const fs::path file = folder / "aircraft.png";
  // A left-to-right red ramp over a top-to-bottom blue ramp.
  RunCommand(
      "convert -size 480x640 gradient:black-red -rotate -90 -size 640x480 gradient:black-blue "
      "-compose Plus -composite -depth 8 PNG24:'" +
      file.string() + "'");
  Picture picture = DecodePictureFile(file);
  ASSERT_EQ(picture.Width(), 640);
  ASSERT_EQ(picture.Height(), 480);
  ResizePicture(picture, 225, 140);
  ASSERT_EQ(picture.Width(), 225);
  ASSERT_EQ(picture.Height(), 140);
  for (int y = 0; y < 140; ++y) {
    for (int x = 1; x < 225; ++x) {
      // Equal neighbours are allowed, since rounding can give two columns the same level. ASSERT
      // stops at the first wrong pixel instead of reporting thousands.
      ASSERT_LE(RedOf(picture.ColorAt(x - 1, y)), RedOf(picture.ColorAt(x, y))) << x << "," << y;
    }
  }
  for (int x = 0; x < 225; ++x) {
    for (int y = 1; y < 140; ++y) {
      ASSERT_LE(BlueOf(picture.ColorAt(x, y - 1)), BlueOf(picture.ColorAt(x, y))) << x << "," << y;
    }
  }
  // The ramps still span nearly their whole range.
  EXPECT_LE(RedOf(picture.ColorAt(0, 70)), 3);
  // A result column covers about 2.8 source columns of 0.4 levels each, and a result row about 3.4
  // source rows of 0.5 levels each. Averaging at the edges therefore moves the ends by a level or
  // two, which the margin of 3 takes in.
  EXPECT_GE(RedOf(picture.ColorAt(224, 70)), 252);
  EXPECT_LE(BlueOf(picture.ColorAt(100, 0)), 3);
  EXPECT_GE(BlueOf(picture.ColorAt(100, 139)), 252);
}

TEST(Resize, EnlargingKeepsTheCornersAndBlendsBetween) {
  // Only two of the six colour bytes are set below; the expected colours rely on a new picture
  // starting with zeros.
  Picture picture(2, 1, 24);
  picture.Row(0)[2] = 200;  // left pixel: red 200
  picture.Row(0)[3] = 100;  // right pixel: blue 100
  ResizePicture(picture, 4, 3);
  ASSERT_EQ(picture.Width(), 4);
  ASSERT_EQ(picture.Height(), 3);
  for (int y = 0; y < 3; ++y) {
    // The centre of result pixel 0 maps to 0.5 * 2 / 4 - 0.5 = -0.25, left of the first source
    // centre, so it takes that pixel unblended. Pixel 3 maps to 1.25 and takes the last one in the
    // same way.
    EXPECT_EQ(picture.ColorAt(0, y), MakeArgb(200, 0, 0));
    EXPECT_EQ(picture.ColorAt(3, y), MakeArgb(0, 0, 100));
    // Centre-aligned: the inner pixels lie a quarter and three quarters of the way across.
    EXPECT_EQ(picture.ColorAt(1, y), MakeArgb(150, 0, 25));
    // Pixel 2 maps to 0.75, which gives red 200 * 0.25 = 50 and blue 100 * 0.75 = 75. All three
    // rows are alike because the source has only one.
    EXPECT_EQ(picture.ColorAt(2, y), MakeArgb(50, 0, 75));
  }
}

TEST(Resize, ATransparentPixelsColourDoesNotBleed) {
  Picture picture(2, 1, 32);
  const Argb opaqueRed = MakeArgb(255, 0, 0, 255);
  const Argb clearGreen = MakeArgb(0, 255, 0, 0);
  for (int x = 0; x < 2; ++x) {
    const Argb colour = x == 0 ? opaqueRed : clearGreen;
    for (int byte = 0; byte < 4; ++byte) {
      picture.Row(0)[x * 4 + byte] = static_cast<std::uint8_t>(colour >> (8 * byte));
    }
  }
  ResizePicture(picture, 4, 1);
  const Argb between = picture.ColorAt(1, 0);
  // The result lies a quarter of the way to the clear pixel. Weighting colours by alpha leaves
  // pure red, as the clear green weighs nothing, and the alpha is 255 * 0.75, about 191. Blending
  // the channels separately would give red 191 and green 64, a dark fringe around cut-out shapes.
  EXPECT_EQ(RedOf(between), 255);
  EXPECT_EQ(GreenOf(between), 0);
  EXPECT_EQ(AlphaOf(between), 191);
}

TEST(Resize, RefusesSizesOfZeroAndAnEmptyPicture) {
  Picture picture = Flat(4, 4, 24, MakeArgb(1, 2, 3));
  EXPECT_EQ(ErrorOf([&] { ResizePicture(picture, 0, 140); }), PictureErrorCode::kInvalidSize);
  EXPECT_EQ(ErrorOf([&] { ResizePicture(picture, 225, -1); }), PictureErrorCode::kInvalidSize);
  // A refused resize leaves the picture as it was.
  EXPECT_EQ(picture.Width(), 4);
  // A default-made picture has no pixels to sample, so it is refused even though the size asked
  // for is valid.
  Picture empty;
  EXPECT_EQ(ErrorOf([&] { ResizePicture(empty, 225, 140); }), PictureErrorCode::kInvalidSize);
}

// ---------------------------------------------------------------------------------------------
// Copies of bitmaps

struct BitmapCase {
  const char* name;
  Pattern (*pattern)();
  const char* command;
  // The depth of the copy, which follows other rules than decoding: 16-bit and 24-bit files become
  // 32 here, where DecodePictureFile gives 24.
  int copyBits;
  int tolerance;
};

class CopyBitmap : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(CopyBitmap, TakesTheDepthOfADeviceIndependentCopy) {
  const BitmapCase& row = GetParam();
  const ScratchFolder folder;
  const Pattern pattern = row.pattern();
  const fs::path file = MakeFixture(folder, pattern, row.command, "default.bmp");
  const Picture copy = CopyFromBitmap(ReadFile(file));
  EXPECT_EQ(copy.BitsPerPixel(), row.copyBits);
  // The patterns are opaque, so 32-bit copies must come out with alpha 255, although the rgb-32
  // writer stores 0 in the fourth byte of each pixel.
  EXPECT_TRUE(MatchesPattern(copy, pattern, row.tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Depths, CopyBitmap,
    ::testing::Values(BitmapCase{"Bits1Stay1", [] { return Mixed(Distinct(2)); },
                                 "convert {in} -type Palette -compress None BMP3:{out}", 1, 0},
                      BitmapCase{"Bits4Become8", [] { return Mixed(Distinct(16)); },
                                 "convert {in} -type Palette -compress None BMP3:{out}", 8, 0},
                      BitmapCase{"Bits8Stay8", [] { return Mixed(Distinct(40)); },
                                 "convert {in} -type Palette -compress None BMP3:{out}", 8, 0},
                      BitmapCase{"Bits16Become32", [] { return Mixed(Distinct(40)); },
                                 "python3 {py} rgb-16 {desc} {out}", 32, 5},
                      BitmapCase{"Bits24Become32", [] { return Mixed(Distinct(100)); },
                                 "convert {in} -type TrueColor BMP3:{out}", 32, 0},
                      BitmapCase{"Bits32Stay32", [] { return Mixed(Distinct(100)); },
                                 "python3 {py} rgb-32 {desc} {out}", 32, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyBitmapContents, AnythingButABmpFileIsRefused) {
  const ScratchFolder folder;
  // A sound PNG, which the general decoder would read; the refusal is about the format and not
  // about damage.
  const fs::path png = MakeFixture(folder, Mixed(Distinct(40)), "convert {in} PNG8:{out}", "default.png");
  EXPECT_EQ(ErrorOf([&] { CopyFromBitmap(ReadFile(png)); }), PictureErrorCode::kUnknownFormat);
}

// ---------------------------------------------------------------------------------------------
// The picture holder

TEST(PictureHolder, RefusesTooManyPixelsBeforeAllocating) {
  // The product is 10,000,000,000 pixels, more than 32 bits can hold, so the check has to multiply
  // in a wider type or the count would wrap to a smaller number.
  EXPECT_EQ(ErrorOf([] { Picture(100000, 100000, 32); }), PictureErrorCode::kTooLarge);
  // One pixel over the limit, with a height of 1, so the width alone decides.
  EXPECT_EQ(ErrorOf([] { Picture(static_cast<int>(kMaxPicturePixels) + 1, 1, 8); }),
            PictureErrorCode::kTooLarge);
  EXPECT_EQ(ErrorOf([] { Picture(0, 5, 8); }), PictureErrorCode::kInvalidSize);
  // The division rounds down, so the product is at most the limit and must be accepted. One bit
  // per pixel keeps the allocation small.
  EXPECT_NO_THROW(Picture(4096, static_cast<int>(kMaxPicturePixels / 4096), 1));
}

TEST(PictureHolder, WritesPpmWithAlphaDropped) {
  Picture picture(2, 1, 32);
  const std::uint8_t pixels[] = {0x30, 0x20, 0x10, 0x00, 0x03, 0x02, 0x01, 0xFF};  // blue, green, red, alpha
  // Two pixels of four bytes fill the row's eight bytes, so there is no padding to step around.
  std::copy(std::begin(pixels), std::end(pixels), picture.Row(0));
  // The length is 11 bytes of header and two pixels of 3 bytes. Each pixel turns from blue, green,
  // red into red, green, blue, so 30 20 10 comes out as 10 20 30. The alphas 0x00 and 0xFF both
  // vanish without changing the colours.
  EXPECT_EQ(EncodePpm(picture), std::string("P6\n2 1\n255\n\x10\x20\x30\x01\x02\x03", 17));
}

}  // namespace
}  // namespace avimor::platform
