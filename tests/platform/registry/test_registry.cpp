#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "tests/support/fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace avimor::platform {

// Shows a value readably when an expectation fails.
void PrintTo(const RegValue& value, std::ostream* out) {
  *out << "type " << value.type << " [";
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    *out << (i ? " " : "") << std::hex << unsigned{value.data[i]} << std::dec;
  }
  *out << "]";
}

namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Names a table row by its name in failure messages.
template <typename Row>
requires requires(const Row& row) {
  row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

using test::Lines;

std::size_t Count(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Windows string data: UTF-16LE code units, with the terminating NUL unless told otherwise.
std::vector<std::uint8_t> Utf16(std::u16string_view units, bool withNul = true) {
  std::vector<std::uint8_t> data;
  for (char16_t unit : units) {
    data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  if (withNul) {
    data.insert(data.end(), {0, 0});
  }
  return data;
}

bool AllOf(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLowerHex = "0123456789abcdef";

// The key of a key line "[key] seconds", when the line is one.
std::optional<std::string> StampedKey(std::string_view line) {
  const auto close = line.rfind("] ");
  if (!line.starts_with('[') || close == std::string_view::npos || !AllOf(line.substr(close + 2), kDigits)) {
    return std::nullopt;
  }
  return std::string(line.substr(1, close - 1));
}

bool IsTimeOption(std::string_view line) {
  return line.starts_with("#time=") && AllOf(line.substr(6), kLowerHex);
}

// The text with the time stamps of the given keys replaced by T, to compare files written at
// different times.
std::string WithoutStamps(const std::string& text, const std::vector<std::string>& keys) {
  std::string out;
  bool stampNext = false;
  for (const auto& line : Lines(text)) {
    const auto key = StampedKey(line);
    if (key && std::find(keys.begin(), keys.end(), *key) != keys.end()) {
      out += "[" + *key + "] T\n";
      stampNext = true;
    } else if (stampNext && IsTimeOption(line)) {
      out += "#time=T\n";
      stampNext = false;
    } else {
      out += line + "\n";
      stampNext = false;
    }
  }
  return out;
}

std::string Repeat(std::string_view part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += part;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// HKEY_LOCAL_MACHINE from a prefix's system.reg

// A system.reg as Wine writes it on a 64-bit prefix where 32-bit installers wrote their keys,
// which Wine keeps under Software\Wow6432Node.
constexpr std::string_view kSystemReg64 = R"reg(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Microsoft\\Microsoft Games\\Combat Flight Simulator\\1.00] 1703158400
#time=1da347c8a1b2c3d
"Path"="D:\\Games\\CFS"

[SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1] 1703158400
#time=1da347c8a1b2c3d
"Path"="C:\\Program Files\\FS98 (64-bit view)"

[Software\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0] 1703158400
#time = 1da347c8a1b2c3d
"Path"="C:\\Program Files\\FS2000 (64-bit view)"

[System\\CurrentControlSet\\Control\\Session Manager\\Environment] 1703158399
#time = 1da347c8a1b2c3c
"PATH"=str(2):"%SystemRoot%\\system32;%SystemRoot%"
"windir"=str(2):"%SystemRoot%"

[Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1] 1703158401
#time = 1da347c8a1b2c3e
"Path"="C:\\FS98"

[Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0] 1703158401
#time = 1da347c8a1b2c3e
"Installed"=dword:00000001

[Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0] 1703158402
#time = 1da347c8a1b2c3f
"EXE Path"=str(2):"%ProgramFiles%\\FS2002"
"Languages"=str(7):"en\0de\0"
"Signature"=hex:de,ad,be,ef
"Settings"=hex(3):00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\
  16,17,18,19
"Version"=dword:0000001f
)reg";

class MachineRegistryTest : public ::testing::Test {
 protected:
  MachineRegistry Load(std::string_view text) {
    const fs::path file = folder_.path() / "system.reg";
    WriteFile(file, text);
    return MachineRegistry(file);
  }
  TempDir folder_;
};

TEST_F(MachineRegistryTest, Wow6432NodeValueWinsOnA64BitPrefix) {
  const MachineRegistry machine = Load(kSystemReg64);
  EXPECT_EQ(machine.Query(R"(SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\6.1)", "Path"),
            RegValue::Text(R"(C:\FS98)"));
  // Asking for the Wow6432Node key itself does not redirect twice.
  EXPECT_EQ(machine.Query(R"(Software\Wow6432Node\Microsoft\Microsoft Games\Flight Simulator\6.1)", "Path"),
            RegValue::Text(R"(C:\FS98)"));
}

TEST_F(MachineRegistryTest, KeyOnlyUnderSoftwareIsReadThere) {
  const MachineRegistry machine = Load(kSystemReg64);
  EXPECT_TRUE(machine.KeyExists(R"(SOFTWARE\Microsoft\Microsoft Games\Combat Flight Simulator\1.00)"));
  EXPECT_EQ(machine.Query(R"(SOFTWARE\Microsoft\Microsoft Games\Combat Flight Simulator\1.00)", "Path"),
            RegValue::Text(R"(D:\Games\CFS)"));
}

TEST_F(MachineRegistryTest, RedirectedKeyHidesTheOtherViewEvenWithoutTheValue) {
  // A 32-bit program opening the key gets the Wow6432Node one, which has no "Path".
  const MachineRegistry machine = Load(kSystemReg64);
  const auto key = R"(Software\Microsoft\Microsoft Games\Flight Simulator\7.0)";
  EXPECT_TRUE(machine.KeyExists(key));
  EXPECT_EQ(machine.Query(key, "Path"), std::nullopt);
  EXPECT_EQ(machine.Query(key, "Installed"), RegValue::Dword(1));
}

TEST_F(MachineRegistryTest, KeysAndValueNamesIgnoreCase) {
  const MachineRegistry machine = Load(kSystemReg64);
  EXPECT_EQ(machine.Query(R"(software\MICROSOFT\microsoft games\flight simulator\6.1)", "PATH"),
            RegValue::Text(R"(C:\FS98)"));
  EXPECT_EQ(machine.Query(R"(Software\Microsoft\Microsoft Games\COMBAT Flight Simulator\1.00)", "path"),
            RegValue::Text(R"(D:\Games\CFS)"));
  EXPECT_TRUE(machine.KeyExists(R"(software\microsoft\MICROSOFT GAMES)"));
}

TEST_F(MachineRegistryTest, ValueTypesComeBackWithTheirBytes) {
  const MachineRegistry machine = Load(kSystemReg64);
  const auto key = R"(Software\Microsoft\Microsoft Games\Flight Simulator\8.0)";
  const auto exePath = machine.Query(key, "EXE Path");
  EXPECT_EQ(exePath, (RegValue{kRegExpandSz, Utf16(u"%ProgramFiles%\\FS2002")}));
  ASSERT_TRUE(exePath.has_value());
  EXPECT_EQ(exePath->AsText(), R"(%ProgramFiles%\FS2002)");  // never expanded
  EXPECT_EQ(machine.Query(key, "Languages"), (RegValue{kRegMultiSz, Utf16(std::u16string(u"en\0de\0", 6))}));
  EXPECT_EQ(machine.Query(key, "Signature"), (RegValue{kRegBinary, {0xde, 0xad, 0xbe, 0xef}}));
  std::vector<std::uint8_t> settings(26);
  for (std::size_t i = 0; i < settings.size(); ++i) {
    settings[i] = static_cast<std::uint8_t>(i);
  }
  EXPECT_EQ(machine.Query(key, "Settings"), (RegValue{kRegBinary, settings}));
  EXPECT_EQ(machine.Query(key, "Version"), (RegValue{kRegDword, {0x1f, 0, 0, 0}}));
}

TEST_F(MachineRegistryTest, KeysOutsideSoftwareAreNotRedirected) {
  const MachineRegistry machine = Load(kSystemReg64);
  EXPECT_EQ(machine.Query(R"(System\CurrentControlSet\Control\Session Manager\Environment)", "windir"),
            RegValue::Text("%SystemRoot%", kRegExpandSz));
}

TEST_F(MachineRegistryTest, NeverWrites) {
  MachineRegistry machine = Load(kSystemReg64);
  const auto key = R"(Software\Microsoft\Microsoft Games\Flight Simulator\6.1)";
  EXPECT_FALSE(machine.SetValue(key, "Path", RegValue::Text("X")));
  EXPECT_FALSE(machine.DeleteKeyTree(key));
  EXPECT_EQ(ReadFile(folder_.path() / "system.reg"), kSystemReg64);
}

struct ArchCase {
  std::string name;
  std::string archLine;
  std::string expectedPath;
};

class MachineArchTest : public MachineRegistryTest, public ::testing::WithParamInterface<ArchCase> {};

TEST_P(MachineArchTest, OnlyA64BitPrefixLooksUnderWow6432Node) {
  const std::string text =
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n" + GetParam().archLine +
      "\n\n"
      "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1703158400\n"
      "\"EXE Path\"=\"C:\\\\Plain\"\n\n"
      "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] "
      "1703158400\n"
      "\"EXE Path\"=\"C:\\\\Redirected\"\n";
  const MachineRegistry machine = Load(text);
  EXPECT_EQ(machine.Query(R"(Software\Microsoft\Microsoft Games\Flight Simulator\8.0)", "EXE Path"),
            RegValue::Text(GetParam().expectedPath));
}

INSTANTIATE_TEST_SUITE_P(Arch, MachineArchTest,
                         ::testing::Values(ArchCase{"Win64", "#arch=win64", R"(C:\Redirected)"},
                                           ArchCase{"Win32", "#arch=win32", R"(C:\Plain)"},
                                           ArchCase{"NoArchLine", "", R"(C:\Plain)"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MachineRegistryTest, MissingOrUnusableFileIsAnEmptyHive) {
  const MachineRegistry missing(folder_.path() / "no-such-system.reg");
  EXPECT_FALSE(missing.KeyExists("Software"));
  EXPECT_EQ(missing.Query("Software", "x"), std::nullopt);

  fs::create_directory(folder_.path() / "folder.reg");
  EXPECT_FALSE(MachineRegistry(folder_.path() / "folder.reg").KeyExists("Software"));

  // Wine refuses a file with another header as a whole.
  EXPECT_FALSE(Load("WINE REGISTRY Version 1\n[Software]\n\"x\"=\"y\"\n").KeyExists("Software"));
}

TEST_F(MachineRegistryTest, UnreadableLinesAreSkippedAndValuesAfterABadKeyBelongToNoKey) {
  const MachineRegistry machine = Load(
      "WINE REGISTRY Version 2\n"
      "[Software\\\\A] 1\n"
      "\"x\"=\"1\"\n"
      "\"broken\"=hex:zz\n"
      "this is no registry line\n"
      "\"after\"=\"2\"\n"
      "[Software\\\\B\n"
      "\"y\"=\"lost\"\n"
      "[Software\\\\C] 3\n"
      "\"z\"=\"3\"\n");
  EXPECT_EQ(machine.Query(R"(Software\A)", "x"), RegValue::Text("1"));
  EXPECT_EQ(machine.Query(R"(Software\A)", "broken"), std::nullopt);
  EXPECT_EQ(machine.Query(R"(Software\A)", "after"), RegValue::Text("2"));
  EXPECT_EQ(machine.Query(R"(Software\A)", "y"), std::nullopt);
  EXPECT_FALSE(machine.KeyExists(R"(Software\B)"));
  EXPECT_EQ(machine.Query(R"(Software\C)", "z"), RegValue::Text("3"));
}

TEST_F(MachineRegistryTest, RepeatedKeysAndValuesMergeWithTheLaterValueWinning) {
  const MachineRegistry machine = Load(
      "WINE REGISTRY Version 2\n"
      "[Software\\\\A] 1\n"
      "\"x\"=\"first\"\n"
      "[Software\\\\B] 1\n"
      "\"y\"=\"b\"\n"
      "[SOFTWARE\\\\a] 2\n"
      "\"X\"=\"second\"\n"
      "\"w\"=\"more\"\n");
  EXPECT_EQ(machine.Query(R"(Software\A)", "x"), RegValue::Text("second"));
  EXPECT_EQ(machine.Query(R"(Software\A)", "w"), RegValue::Text("more"));
  EXPECT_EQ(machine.Query(R"(Software\B)", "y"), RegValue::Text("b"));
}

// A system.reg read for a few keys only answers every question about those keys (and the keys
// below them) as the whole file read does, and nothing about any other key.
constexpr std::string_view kOddSystemReg = R"reg(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Microsoft\\Microsoft Game\x73\\Flight Simulator\\8.0] 1
"EXE Path"="C:\\Escaped"
[Software\\Other] 2
"blob"=hex:00,01,\
  [Software\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0] 3
"EXE Path"="C:\\Taken for a key"
[SOFTWARE\\WOW6432NODE\\MICROSOFT\\Microsoft Games\\Flight Simulator\\7.0] 4
"Path"="C:\\Capitals"
[Software\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1\\Sub] 5
"x"="below"
[Software\\Microsoft\\Microsoft Games\\Flight Simulator\\6.10] 6
"Path"="C:\\Not below"
[Software\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1
"Path"="C:\\After a bad key line"
[Software\\\\Avimor\\Prefs] 7
"Editor"="C:\\vim.exe"
[System\\CurrentControlSet\\Control\\Session Manager\\Environment] 8
"windir"=str(2):"%SystemRoot%"
)reg";

struct KeyQuery {
  std::string key;
  std::string value;
};

class MachineRegistryKeysTest : public MachineRegistryTest,
                                public ::testing::WithParamInterface<std::string_view> {
 protected:
  static constexpr std::string_view kFs98 = R"(Software\Microsoft\Microsoft Games\Flight Simulator\6.1)";
  static constexpr std::string_view kFs2k = R"(Software\Microsoft\Microsoft Games\Flight Simulator\7.0)";
  static constexpr std::string_view kFs2002 = R"(Software\Microsoft\Microsoft Games\Flight Simulator\8.0)";
  static constexpr std::string_view kCfs =
      R"(Software\Microsoft\Microsoft Games\Combat Flight Simulator\1.00)";
  static constexpr std::string_view kAvimor = R"(Software\Avimor)";
};

TEST_P(MachineRegistryKeysTest, AnswersForTheKeysAsTheWholeFileAndNothingElse) {
  const MachineRegistry whole = Load(GetParam());
  const MachineRegistry some(folder_.path() / "system.reg", {kFs98, kFs2k, kFs2002, kCfs, kAvimor});
  const std::vector<KeyQuery> kept = {
      {std::string(kFs2002), "EXE Path"},
      {std::string(kFs2k), "Path"},
      {std::string(kFs2k), "Installed"},
      {std::string(kFs98), "Path"},
      {std::string(kFs98) + R"(\Sub)", "x"},
      {std::string(kCfs), "Path"},
      {std::string(kFs2002), "Signature"},
      {std::string(kFs2002), "Settings"},
      {R"(SOFTWARE\avimor\PREFS)", "Editor"},
      {R"(Software\Wow6432Node\Microsoft\Microsoft Games\Flight Simulator\7.0)", "Path"},
  };
  for (const KeyQuery& query : kept) {
    EXPECT_EQ(some.KeyExists(query.key), whole.KeyExists(query.key)) << query.key;
    EXPECT_EQ(some.Query(query.key, query.value), whole.Query(query.key, query.value))
        << query.key << " " << query.value;
  }
  const std::vector<KeyQuery> outside = {
      {R"(Software\Other)", "blob"},
      {R"(Software\Other)", "EXE Path"},
      {R"(Software\Microsoft\Microsoft Games\Flight Simulator\6.10)", "Path"},
      {R"(System\CurrentControlSet\Control\Session Manager\Environment)", "windir"},
      {R"(Software\Microsoft\Microsoft Games\Flight Simulator\6.0)", "Path"},
  };
  for (const KeyQuery& query : outside) {
    EXPECT_EQ(some.Query(query.key, query.value), std::nullopt) << query.key << " " << query.value;
  }
}

TEST_F(MachineRegistryKeysTest, OddLinesReadAsTheWholeFileReadsThem) {
  Load(kOddSystemReg);
  const MachineRegistry few(folder_.path() / "system.reg", {kFs98, kFs2k, kFs2002, kAvimor});
  // An escape in a key name spells the same name; a line of binary data that goes on is no key
  // line, whatever it holds; a key in other capitals and one with an empty name are the same keys.
  EXPECT_EQ(few.Query(kFs2002, "EXE Path"), RegValue::Text(R"(C:\Escaped)"));
  EXPECT_EQ(few.Query(kFs2k, "Path"), RegValue::Text(R"(C:\Capitals)"));
  EXPECT_EQ(few.Query(std::string(kFs98) + R"(\Sub)", "x"), RegValue::Text("below"));
  EXPECT_EQ(few.Query(kFs98, "Path"), std::nullopt);
  EXPECT_EQ(few.Query(R"(Software\Avimor\Prefs)", "Editor"), RegValue::Text(R"(C:\vim.exe)"));
  EXPECT_EQ(few.Query(R"(Software\Microsoft\Microsoft Games\Flight Simulator\6.10)", "Path"), std::nullopt);
  EXPECT_TRUE(few.KeyExists(kFs98));
}

INSTANTIATE_TEST_SUITE_P(Files, MachineRegistryKeysTest, ::testing::Values(kSystemReg64, kOddSystemReg),
                         [](const auto& info) { return info.index == 0 ? "Wine64" : "OddLines"; });

// ---------------------------------------------------------------------------------------------
// HKEY_CURRENT_USER: Avimor's own file

constexpr std::string_view kPrefs = R"(Software\Avimor\Prefs)";

class UserRegistryTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder_.path() / "avimor" / "user.reg"; }
  UserRegistry Fresh() const { return UserRegistry(File()); }
  void WriteStore(std::string_view text) const { test::WriteFile(File(), text); }
  TempDir folder_;
};

struct RoundTripCase {
  std::string name;
  std::string valueName;
  RegValue value;
  std::string wineLine;  // the line Wine writes for it; empty when not checked
};

class UserRoundTripTest : public UserRegistryTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(UserRoundTripTest, ValueComesBackExactlyFromANewObject) {
  const auto& row = GetParam();
  ASSERT_TRUE(Fresh().SetValue(kPrefs, row.valueName, row.value));
  EXPECT_EQ(Fresh().Query(kPrefs, row.valueName), row.value);
  if (!row.wineLine.empty()) {
    const auto lines = Lines(ReadFile(File()));
    EXPECT_NE(std::find(lines.begin(), lines.end(), row.wineLine), lines.end()) << ReadFile(File());
  }
  // Written again around it, the value is kept as it was.
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "Neighbour", RegValue::Dword(7)));
  EXPECT_EQ(Fresh().Query(kPrefs, row.valueName), row.value);
  EXPECT_TRUE(Fresh().IsUsable());
}

std::vector<std::uint8_t> Sequence(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) {
    data[i] = static_cast<std::uint8_t>(i * 7);
  }
  return data;
}

INSTANTIATE_TEST_SUITE_P(
    Types, UserRoundTripTest,
    ::testing::Values(
        RoundTripCase{"PlainText", "Editor", RegValue::Text(R"(C:\Windows\Notepad.exe)"),
                      R"("Editor"="C:\\Windows\\Notepad.exe")"},
        RoundTripCase{"EmptyString", "AcftPic", RegValue::Text(""), R"("AcftPic"="")"},
        RoundTripCase{"ZeroLengthString", "Empty", RegValue{kRegSz, {}}, R"("Empty"=hex(1):)"},
        RoundTripCase{"QuotesBackslashesNewlines", "Quoted", RegValue::Text("say \"hi\"\\ \n\r\t end\\"),
                      R"("Quoted"="say \"hi\"\\ \n\r\t end\\")"},
        RoundTripCase{"ControlCharactersAndNul", "Controls",
                      RegValue{kRegSz, Utf16(std::u16string(u"a\x01"
                                                            u"7\0b\x1b\x7f",
                                                            7))},
                      "\"Controls\"=\"a\\0017\\0b\\e\x7f\""},
        RoundTripCase{"TrailingCarriageReturns", "Editor", RegValue::Text("C:\\vim.exe\r\r"),
                      R"("Editor"="C:\\vim.exe\r\r")"},
        RoundTripCase{"Latin1", "Latin", RegValue::Text("Café ÿa"), R"("Latin"="Caf\xe9 \x00ffa")"},
        RoundTripCase{"CjkAndEmoji", "Wide", RegValue::Text("飛行機 ✈😀"),
                      R"("Wide"="\x98db\x884c\x6a5f \x2708\xd83d\xde00")"},
        RoundTripCase{"BytesThatAreNotUtf8", "Bytes", RegValue::Text("\xE9t\xE9"),
                      R"("Bytes"="\xdce9t\xdce9")"},
        RoundTripCase{"ExpandString", "Temp", RegValue::Text(R"(%WINDIR%\Temp)", kRegExpandSz),
                      R"("Temp"=str(2):"%WINDIR%\\Temp")"},
        RoundTripCase{"MultiString", "Multi", RegValue{kRegMultiSz, Utf16(std::u16string(u"one\0two\0", 8))},
                      R"("Multi"=str(7):"one\0two\0")"},
        RoundTripCase{"Link", "Link", RegValue::Text(R"(\Registry\Machine)", kRegLink), ""},
        RoundTripCase{"Dword", "Number", RegValue::Dword(0xDEADBEEF), R"("Number"=dword:deadbeef)"},
        RoundTripCase{"ShortDword", "Short", RegValue{kRegDword, {1, 2}}, R"("Short"=hex(4):01,02)"},
        RoundTripCase{"DwordBigEndian", "Big", RegValue{kRegDwordBigEndian, {0, 0, 0, 1}},
                      R"("Big"=hex(5):00,00,00,01)"},
        RoundTripCase{"Qword", "Q", RegValue{kRegQword, {1, 2, 3, 4, 5, 6, 7, 8}},
                      R"("Q"=hex(b):01,02,03,04,05,06,07,08)"},
        RoundTripCase{"LongBinary", "Blob", RegValue{kRegBinary, Sequence(1000)}, ""},
        RoundTripCase{"EmptyBinary", "Nothing", RegValue{kRegBinary, {}}, R"("Nothing"=hex:)"},
        RoundTripCase{"NoneType", "None", RegValue{kRegNone, {1, 2, 3}}, R"("None"=hex(0):01,02,03)"},
        RoundTripCase{"LargestType", "Huge", RegValue{0xFFFFFFFF, {42}}, R"("Huge"=hex(ffffffff):2a)"},
        RoundTripCase{"OddTypeNoData", "Odd", RegValue{0x100000, {}}, R"("Odd"=hex(100000):)"},
        RoundTripCase{"StringOfOddLength", "OddLength", RegValue{kRegSz, {0x41, 0x00, 0x42}},
                      R"("OddLength"=hex(1):41,00,42)"},
        RoundTripCase{"StringWithoutNul", "NoNul", RegValue{kRegSz, Utf16(u"AB", false)},
                      R"("NoNul"=hex(1):41,00,42,00)"},
        RoundTripCase{"DefaultValue", "", RegValue::Text("default"), R"(@="default")"},
        RoundTripCase{"AwkwardName", "Aircraft \"Archive\" \\ é", RegValue::Text("x"),
                      R"("Aircraft \"Archive\" \\ \xe9"="x")"}),
    [](const auto& info) { return info.param.name; });

TEST_F(UserRegistryTest, LongBinaryIsWrappedAsWineWrapsIt) {
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "Blob", RegValue{kRegBinary, std::vector<std::uint8_t>(60, 0xab)}));
  const std::string expected = "\"Blob\"=hex:" + Repeat("ab,", 22) + "\\\n  " + Repeat("ab,", 25) + "\\\n  " +
                               Repeat("ab,", 12) + "ab\n";
  EXPECT_NE(ReadFile(File()).find(expected), std::string::npos) << ReadFile(File());
}

struct ReadCase {
  std::string name;
  std::string line;  // a value line of key [Software\\Avimor] as a person or another tool wrote it
  std::string valueName;
  RegValue expected;
};

class UserReadTest : public UserRegistryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(UserReadTest, ReadsEveryFormWineReads) {
  WriteStore("WINE REGISTRY Version 2\n[Software\\\\Avimor] 1700000000\n" + GetParam().line + "\n");
  const UserRegistry user = Fresh();
  EXPECT_TRUE(user.IsUsable());
  EXPECT_EQ(user.Query(R"(Software\Avimor)", GetParam().valueName), GetParam().expected);
  // A write of another value carries this one over unchanged.
  ASSERT_TRUE(Fresh().SetValue(R"(Software\Avimor)", "Neighbour", RegValue::Dword(7)));
  EXPECT_EQ(Fresh().Query(R"(Software\Avimor)", GetParam().valueName), GetParam().expected)
      << ReadFile(File());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UserReadTest,
    ::testing::Values(
        ReadCase{"DoubledBackslash", R"("v"="a\\b")", "v", RegValue::Text(R"(a\b)")},
        ReadCase{"StrTag", R"("v"=str:"x")", "v", RegValue::Text("x")},
        ReadCase{"HexEscapes", R"("v"="\x41\x00e9\x20ac")", "v", RegValue::Text("Aé€")},
        ReadCase{"HexEscapeStopsAtFourDigits", R"("v"="\x00411")", "v", RegValue::Text("A1")},
        ReadCase{"HexEscapeWithoutDigits", R"("v"="\xg")", "v", RegValue::Text("xg")},
        ReadCase{"OctalEscapes", R"("v"="\101\60\0")", "v",
                 RegValue{kRegSz, Utf16(std::u16string(u"A0\0", 3))}},
        ReadCase{"OtherEscapedCharacters", R"("v"="\q\[\]\"")", "v", RegValue::Text("q[]\"")},
        ReadCase{"CEscapes", R"("v"="\a\b\e\f\n\r\t\v")", "v", RegValue::Text("\a\b\x1b\f\n\r\t\v")},
        ReadCase{"RawUtf8", R"("v"="Café ✈")", "v", RegValue::Text("Café ✈")},
        ReadCase{"RawBytesThatAreNotUtf8", "\"v\"=\"Caf\xE9\"", "v", RegValue::Text("Caf\xE9")},
        ReadCase{"UnicodeValueName", R"("\xe9t\xe9"="summer")", "été", RegValue::Text("summer")},
        ReadCase{"HexWithSpacesAndSingleDigits", R"("v"=hex:01, 2 ,a,ff)", "v",
                 RegValue{kRegBinary, {1, 2, 10, 255}}},
        ReadCase{"HexContinuation", "\"v\"=hex(7):61,00,00,00,\\\n  62,00,00,00,\\\n    00,00", "v",
                 RegValue{kRegMultiSz, Utf16(std::u16string(u"a\0b\0", 4))}},
        ReadCase{"UpperCaseHex", R"("v"=hex(B):0A,FF)", "v", RegValue{kRegQword, {0x0a, 0xff}}},
        ReadCase{"ShortDword", R"("v"=dword:1F)", "v", RegValue::Dword(0x1f)},
        ReadCase{"DefaultValue", R"(@="d")", "", RegValue::Text("d")},
        ReadCase{"EmptyNameIsTheDefaultValue", R"(""="d")", "", RegValue::Text("d")},
        ReadCase{"SpacesAroundEquals", "  \"v\" =  \"spaced\"  ", "v", RegValue::Text("spaced")},
        ReadCase{"CrLfLineEnds", "\"w\"=\"other\"\r\n\"v\"=\"crlf\"\r", "v", RegValue::Text("crlf")},
        ReadCase{"RawCarriageReturnEndingTheValue", "\"v\"=\"ab\r\"\r", "v", RegValue::Text("ab\r")},
        ReadCase{"RawCarriageReturnsBeforeTheQuoteInAnLfFile", "\"v\"=\"ab\r\r\"", "v",
                 RegValue::Text("ab\r\r")},
        ReadCase{"EscapedCarriageReturnEndingACrLfLine",
                 R"("v"="ab\r")"
                 "\r",
                 "v", RegValue::Text("ab\r")},
        ReadCase{"ExpandStringEndingInACarriageReturn", "\"v\"=str(2):\"%T%\r\"\r", "v",
                 RegValue::Text("%T%\r", kRegExpandSz)},
        ReadCase{"CommentsAndOptionsBetweenValues", "#time=1d9\n;; note\n\n\"v\"=\"x\"", "v",
                 RegValue::Text("x")}),
    [](const auto& info) { return info.param.name; });

TEST_F(UserRegistryTest, MissingFileIsAnUsableEmptyStore) {
  const UserRegistry user = Fresh();
  EXPECT_TRUE(user.IsUsable());
  EXPECT_FALSE(user.KeyExists(R"(Software\Avimor)"));
  EXPECT_EQ(user.Query(kPrefs, "Editor"), std::nullopt);
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(UserRegistryTest, FirstWriteMakesAPrivateFolderAndAWineStyleFile) {
  const fs::path file = folder_.path() / "config" / "avimor" / "user.reg";
  UserRegistry user(file);
  ASSERT_TRUE(user.SetValue(kPrefs, "Editor", RegValue::Text("gedit")));
  struct stat info {};
  ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  const auto lines = Lines(ReadFile(file));
  ASSERT_EQ(lines.size(), 6u) << ReadFile(file);
  EXPECT_EQ(lines[0], "WINE REGISTRY Version 2");
  EXPECT_EQ(lines[1], R"(;; All keys relative to \\User\\S-1-5-21-0-0-0-1000)");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(StampedKey(lines[3]), R"(Software\\Avimor\\Prefs)") << lines[3];
  EXPECT_TRUE(IsTimeOption(lines[4])) << lines[4];
  EXPECT_EQ(lines[5], R"("Editor"="gedit")");
  EXPECT_TRUE(user.KeptAside().empty());
}

TEST_F(UserRegistryTest, NamesIgnoreCaseAndKeepTheCaseTheyWereMadeWith) {
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "Editor", RegValue::Text("first")));
  ASSERT_TRUE(Fresh().SetValue(R"(SOFTWARE\AVIMOR\PREFS)", "EDITOR", RegValue::Text("second")));
  ASSERT_TRUE(Fresh().SetValue(R"(software\avimor\Menu)", "Item0", RegValue::Text("menu")));

  EXPECT_EQ(Fresh().Query(R"(sOfTwArE\aViMoR\pReFs)", "eDiToR"), RegValue::Text("second"));
  EXPECT_EQ(Fresh().Query(R"(Software\Avimor\MENU)", "item0"), RegValue::Text("menu"));
  const std::string text = ReadFile(File());
  EXPECT_EQ(Count(text, "[Software\\\\Avimor\\\\Prefs]"), 1u) << text;
  EXPECT_EQ(Count(text, "[Software\\\\Avimor\\\\Menu]"), 1u) << text;
  EXPECT_EQ(Count(text, "\"Editor\"=\"second\""), 1u) << text;
  EXPECT_EQ(Count(text, "Editor"), 1u) << text;
  EXPECT_EQ(Count(text, "EDITOR"), 0u) << text;
  EXPECT_EQ(Count(text, "PREFS"), 0u) << text;
  EXPECT_EQ(Count(text, "software"), 0u) << text;
}

TEST_F(UserRegistryTest, NonAsciiNamesIgnoreCase) {
  ASSERT_TRUE(Fresh().SetValue(R"(Software\Avimor\Ärger)", "Самолёт", RegValue::Text("x")));
  EXPECT_EQ(Fresh().Query(R"(SOFTWARE\avimor\äRGER)", "САМОЛЁТ"), RegValue::Text("x"));
  EXPECT_EQ(Fresh().Query(R"(Software\Avimor\Ärger)", "Σ"), std::nullopt);
  ASSERT_TRUE(Fresh().SetValue(R"(Software\Avimor\Ärger)", "Σ", RegValue::Text("sigma")));
  EXPECT_EQ(Fresh().Query(R"(Software\Avimor\ärger)", "σ"), RegValue::Text("sigma"));
}

TEST_F(UserRegistryTest, KeyNamesWithBracketsQuotesAndNonAsciiAreEscapedAsWineDoes) {
  const std::string key = R"(Software\Avimor\Panels [old] "x" é)";
  ASSERT_TRUE(Fresh().SetValue(key, "v", RegValue::Text("1")));
  EXPECT_EQ(Fresh().Query(key, "v"), RegValue::Text("1"));
  EXPECT_NE(ReadFile(File()).find(R"([Software\\Avimor\\Panels \[old\] "x" \xe9] )"), std::string::npos)
      << ReadFile(File());
}

// A file as another tool or a person left it: comments, options, odd spacing, keys out of order.
constexpr std::string_view kHandWritten = R"(WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000
;; edited by hand

#arch=win64

[Software\\Avimor\\Prefs] 1600000000
#time=1d68f0a1b2c3d4e
#class="Avimor"
#unknown option
"Editor" = "vim"
;; the next one is long
"Blob"=hex:01,02,\
  03
"AcftPic"="aircraft"

;; menu follows
[Software\\Avimor\\Menu] 1600000001
#time=1d68f0a1b2c3d4f
"Item0"="Tool"
"Path0"="C:\\tool.exe"

[Software\\Avimor] 1600000002
#time=1d68f0a1b2c3d50
"Current Sim"="FS2002"
;; trailing comment
)";

TEST_F(UserRegistryTest, WritesKeepEveryOtherLineAndTheOrderOfKeysAndValues) {
  WriteStore(kHandWritten);
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "editor", RegValue::Text("emacs")));
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "PanelPic", RegValue::Text("panel")));
  ASSERT_TRUE(Fresh().SetValue(R"(Software\Avimor\Archives)", "FS98", RegValue::Text(R"(C:\A\)")));

  EXPECT_EQ(Count(ReadFile(File()), "1600000000"), 0u) << "the changed key keeps its old time stamp";
  // Only the changed keys get new time stamps; everything else stays byte for byte.
  const std::string normalized =
      WithoutStamps(ReadFile(File()), {R"(Software\\Avimor\\Prefs)", R"(Software\\Avimor\\Archives)"});
  EXPECT_EQ(normalized, R"(WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000
;; edited by hand

#arch=win64

[Software\\Avimor\\Prefs] T
#time=T
#class="Avimor"
#unknown option
"Editor"="emacs"
;; the next one is long
"Blob"=hex:01,02,\
  03
"AcftPic"="aircraft"
"PanelPic"="panel"

;; menu follows
[Software\\Avimor\\Menu] 1600000001
#time=1d68f0a1b2c3d4f
"Item0"="Tool"
"Path0"="C:\\tool.exe"

[Software\\Avimor] 1600000002
#time=1d68f0a1b2c3d50
"Current Sim"="FS2002"
;; trailing comment

[Software\\Avimor\\Archives] T
#time=T
"FS98"="C:\\A\\"
)");
}

TEST_F(UserRegistryTest, DeleteKeyTreeRemovesTheSubtreeAndLeavesSiblings) {
  UserRegistry user = Fresh();
  ASSERT_TRUE(user.SetValue(R"(Software\Avimor\Menu)", "Item0", RegValue::Text("a")));
  ASSERT_TRUE(user.SetValue(R"(Software\Avimor\Menu\Sub\Deeper)", "x", RegValue::Text("b")));
  ASSERT_TRUE(user.SetValue(R"(Software\Avimor\MenuOld)", "y", RegValue::Text("c")));
  ASSERT_TRUE(user.SetValue(kPrefs, "z", RegValue::Text("d")));

  EXPECT_TRUE(Fresh().DeleteKeyTree(R"(SOFTWARE\avimor\menu)"));
  EXPECT_FALSE(user.KeyExists(R"(Software\Avimor\Menu)"));
  EXPECT_FALSE(user.KeyExists(R"(Software\Avimor\Menu\Sub)"));
  EXPECT_FALSE(user.KeyExists(R"(Software\Avimor\Menu\Sub\Deeper)"));
  EXPECT_EQ(user.Query(R"(Software\Avimor\Menu)", "Item0"), std::nullopt);
  EXPECT_EQ(user.Query(R"(Software\Avimor\MenuOld)", "y"), RegValue::Text("c"));
  EXPECT_EQ(user.Query(kPrefs, "z"), RegValue::Text("d"));
  EXPECT_EQ(Count(ReadFile(File()), "Menu\\\\"), 0u) << ReadFile(File());
  EXPECT_EQ(Count(ReadFile(File()), "Menu]"), 0u) << ReadFile(File());

  EXPECT_FALSE(user.DeleteKeyTree(R"(Software\Avimor\Menu)"));
  EXPECT_FALSE(user.DeleteKeyTree(R"(Software\Nothing)"));
  EXPECT_FALSE(user.DeleteKeyTree(""));
}

TEST_F(UserRegistryTest, DeletingTheOnlySubkeyLeavesItsParent) {
  UserRegistry user = Fresh();
  ASSERT_TRUE(user.SetValue(R"(Software\Avimor\Menu)", "Item0", RegValue::Text("a")));
  ASSERT_TRUE(user.DeleteKeyTree(R"(Software\Avimor\Menu)"));
  EXPECT_FALSE(user.KeyExists(R"(Software\Avimor\Menu)"));
  EXPECT_TRUE(user.KeyExists(R"(Software\Avimor)"));
  EXPECT_EQ(Count(ReadFile(File()), "[Software\\\\Avimor] "), 1u) << ReadFile(File());

  // A key that exists only through its subkeys can be deleted too.
  ASSERT_TRUE(user.DeleteKeyTree("software"));
  EXPECT_FALSE(user.KeyExists("Software"));
}

TEST_F(UserRegistryTest, DeleteOnAMissingFileWritesNothing) {
  EXPECT_FALSE(Fresh().DeleteKeyTree(R"(Software\Avimor\Menu)"));
  EXPECT_FALSE(fs::exists(File()));
}

// Writers in processes of their own, all let go at once, each storing its own values through the
// path `pathOf` gives it; then every value must be in File().
void ExpectConcurrentWritersLoseNothing(const fs::path& file,
                                        const std::function<fs::path(int writer)>& pathOf) {
  constexpr int kWriters = 6;
  constexpr int kValuesEach = 25;
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::alarm(120);  // a writer stuck on the lock ends the test instead of hanging it
      ::close(start[1]);
      char go;
      const bool started = ::read(start[0], &go, 1) == 0;
      UserRegistry user(pathOf(writer));
      bool ok = started;
      for (int i = 0; i < kValuesEach; ++i) {
        ok = user.SetValue(kPrefs, "Writer" + std::to_string(writer) + " Value" + std::to_string(i),
                           RegValue::Dword(static_cast<std::uint32_t>(writer * 1000 + i))) &&
             ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);  // lets every writer go at once
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  const UserRegistry user(file);
  ASSERT_TRUE(user.IsUsable());
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int i = 0; i < kValuesEach; ++i) {
      EXPECT_EQ(user.Query(kPrefs, "Writer" + std::to_string(writer) + " Value" + std::to_string(i)),
                RegValue::Dword(static_cast<std::uint32_t>(writer * 1000 + i)))
          << writer << " " << i;
    }
  }
}

TEST_F(UserRegistryTest, ConcurrentWritersLoseNothing) {
  ExpectConcurrentWritersLoseNothing(File(), [this](int) { return File(); });
}

TEST_F(UserRegistryTest, AFailedWriteLeavesTheOldFileWhole) {
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  const std::string before = ReadFile(File());
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A full disk: no file may grow past the old file's size.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size(), before.size()};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = UserRegistry(File()).SetValue(
        kPrefs, "Blob", RegValue{kRegBinary, std::vector<std::uint8_t>(4096, 1)});
    ::_exit(written ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write should have failed";
  EXPECT_EQ(ReadFile(File()), before);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(File().parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

TEST_F(UserRegistryTest, AFileWhereTheFolderShouldBeMakesWritesFail) {
  WriteFile(folder_.path() / "avimor", "not a folder");
  EXPECT_TRUE(Fresh().IsUsable());
  EXPECT_FALSE(Fresh().SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  EXPECT_EQ(ReadFile(folder_.path() / "avimor"), "not a folder");
}

// ---------------------------------------------------------------------------------------------
// Damaged and hostile files

struct DamagedCase {
  std::string name;
  std::string text;
  bool keysRead = false;  // the file's key lines can still be read
};

class DamagedFileTest : public UserRegistryTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsKeptAsideByteForByteAndAFreshFileWritten) {
  const std::string& damaged = GetParam().text;
  WriteStore(damaged);
  UserRegistry user = Fresh();
  EXPECT_FALSE(user.IsUsable());
  EXPECT_EQ(user.KeyExists(R"(Software\Avimor)"), GetParam().keysRead);
  EXPECT_EQ(user.Snapshot().IsReadable(), GetParam().text.starts_with("WINE REGISTRY Version 2\n"));
  EXPECT_EQ(user.Query(kPrefs, "Editor"), std::nullopt);
  // Machine-wide reading of the same text never crashes either.
  const fs::path system = folder_.path() / "system.reg";
  WriteFile(system, damaged);
  MachineRegistry(system).Query(kPrefs, "Editor");

  ASSERT_TRUE(user.SetValue(kPrefs, "PanelPic", RegValue::Text("panel")));
  const fs::path aside = user.KeptAside();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(aside.parent_path(), File().parent_path());
  const std::string name = aside.filename().string();
  ASSERT_EQ(name.size(), std::string_view("user.reg.damaged-YYYYMMDD-HHMMSS").size()) << name;
  EXPECT_TRUE(name.starts_with("user.reg.damaged-") && AllOf(name.substr(17, 8), kDigits) &&
              name[25] == '-' && AllOf(name.substr(26), kDigits))
      << name;
  EXPECT_EQ(ReadFile(aside), damaged);

  const UserRegistry after = Fresh();
  EXPECT_TRUE(after.IsUsable());
  EXPECT_EQ(after.Query(kPrefs, "PanelPic"), RegValue::Text("panel"));
  EXPECT_EQ(after.Query(kPrefs, "Editor"), std::nullopt);

  // The next write finds a good file and moves nothing.
  ASSERT_TRUE(user.SetValue(kPrefs, "AcftPic", RegValue::Text("aircraft")));
  EXPECT_TRUE(user.KeptAside().empty());
  EXPECT_EQ(ReadFile(aside), damaged);
}

std::string Header() {
  return "WINE REGISTRY Version 2\n[Software\\\\Avimor\\\\Prefs] 1700000000\n";
}

std::string Garbage(unsigned seed, std::size_t size) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random() & 0xFF);
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    ::testing::Values(DamagedCase{"WrongHeader", "WINE REGISTRY Version 1\n[Software]\n\"Editor\"=\"vim\"\n"},
                      DamagedCase{"NoHeader", "[Software\\\\Avimor\\\\Prefs]\n\"Editor\"=\"vim\"\n"},
                      DamagedCase{"BinaryGarbage", Garbage(1, 4096)},
                      DamagedCase{"GarbageAfterHeader", Header() + Garbage(2, 512), true},
                      DamagedCase{"UnterminatedString", Header() + "\"Editor\"=\"C:\\\\Windows\n", true},
                      DamagedCase{"UnterminatedName", Header() + "\"Editor=\"vim\n", true},
                      DamagedCase{"BackslashAtTheEnd", Header() + "\"Editor\"=\"vim\\", true},
                      DamagedCase{"TruncatedLine", Header() + "\"Editor\"=", true},
                      DamagedCase{"BadHex", Header() + "\"Editor\"=hex:zz\n", true},
                      DamagedCase{"ThreeDigitHexByte", Header() + "\"Editor\"=hex:123\n", true},
                      DamagedCase{"TruncatedContinuation", Header() + "\"Editor\"=hex:01,\\", true},
                      DamagedCase{"HugeHexType", Header() + "\"Editor\"=hex(123456789):00\n", true},
                      DamagedCase{"UnclosedHexType", Header() + "\"Editor\"=hex(2:00\n", true},
                      DamagedCase{"BadDword", Header() + "\"Editor\"=dword:xyz\n", true},
                      DamagedCase{"LongDword", Header() + "\"Editor\"=dword:123456789\n", true},
                      DamagedCase{"StringTypeWineDoesNotRead", Header() + "\"Editor\"=str(3):\"vim\"\n",
                                  true},
                      DamagedCase{"TextAfterTheString", Header() + "\"Editor\"=\"vim\" trailing\n", true},
                      DamagedCase{"ValueBeforeAnyKey", "WINE REGISTRY Version 2\n\"Editor\"=\"vim\"\n"},
                      DamagedCase{"UnterminatedKey", "WINE REGISTRY Version 2\n[Software\\\\Avimor\n"},
                      DamagedCase{"TextAfterTheKey", "WINE REGISTRY Version 2\n[Software] 12 x\n"},
                      DamagedCase{"UnknownLine", Header() + "Editor=vim\n", true}),
    [](const auto& info) { return info.param.name; });

// A snapshot of Avimor's own keys in a store that also holds other programs' keys: every value
// of Avimor's as the whole snapshot gives it, nothing of the others, and the damaged lines of the
// whole file, wherever they are, so that the damage is told as before.
TEST_F(UserRegistryTest, ASnapshotOfSomeKeysAnswersForThemAndCountsEveryDamagedLine) {
  const std::string store =
      "WINE REGISTRY Version 2\n"
      ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
      "[Software\\\\Vendor\\\\Program] 1700000000\n"
      "#time=1d9a0b1c2d3e4f5\n"
      "\"Window\"=hex:00,01,\\\n"
      "  02,03\n"
      "\"Broken\"=hex:zz\n"
      "not a registry line\n"
      "[Software\\\\Avimor\\\\Prefs] 1700000000\n"
      "\"Editor\"=\"vim\"\n"
      "\"AcftPic\"=\"unterminated\n"
      "[Software\\\\Avimorish] 1700000000\n"
      "\"Current Sim\"=\"CFS\"\n"
      "[Software\\\\AVIMOR] 1700000000\n"
      "\"Current Sim\"=\"FS2K\"\n"
      "[Software\\\\Vendor\\\\Other] 1700000000\n"
      "\"Path\"=\"C:\\\\Other\"\n"
      "\"Count\"=dword:xyz\n";
  WriteStore(store);
  const UserRegistrySnapshot whole = Fresh().Snapshot();
  const UserRegistrySnapshot some = Fresh().Snapshot({R"(Software\Avimor)"});
  EXPECT_EQ(some.SkippedLines(), whole.SkippedLines());
  EXPECT_EQ(some.SkippedLines(), (std::vector<std::size_t>{7, 8, 11, 18}));
  EXPECT_EQ(some.IsReadable(), whole.IsReadable());
  for (const auto& [key, name] :
       std::vector<std::pair<std::string, std::string>>{{std::string(kPrefs), "Editor"},
                                                        {std::string(kPrefs), "AcftPic"},
                                                        {R"(Software\Avimor)", "Current Sim"}}) {
    EXPECT_EQ(some.Query(key, name), whole.Query(key, name)) << key << " " << name;
  }
  EXPECT_EQ(some.Query(R"(Software\Avimor)", "Current Sim"), RegValue::Text("FS2K"));
  EXPECT_EQ(some.Query(R"(Software\Avimorish)", "Current Sim"), std::nullopt);
  EXPECT_EQ(some.Query(R"(Software\Vendor\Other)", "Path"), std::nullopt);
  EXPECT_NE(whole.Query(R"(Software\Vendor\Other)", "Path"), std::nullopt);
}

// One damaged line costs only that value: every other value is read, as Wine reads such a file,
// and the first write keeps the damaged file aside and carries every readable value over.
TEST_F(UserRegistryTest, ADamagedLineLosesOnlyItsOwnValue) {
  const std::string damaged =
      "WINE REGISTRY Version 2\n"
      "[Software\\\\Avimor\\\\Prefs] 1700000000\n"
      "\"Editor\"=\"vim\"\n"
      "\"AcftPic\"=\"unterminated\n"
      "\"Aircraft Archive FS2002\"=\"D:\\\\Archives\\\\\"\n"
      "[Software\\\\Avimor] 1700000000\n"
      "\"Current Sim\"=\"FS2K\"\n"
      "garbage line\n";
  WriteStore(damaged);
  const UserRegistrySnapshot snapshot = Fresh().Snapshot();
  EXPECT_TRUE(snapshot.IsReadable());
  EXPECT_EQ(snapshot.SkippedLines(), (std::vector<std::size_t>{4, 8}));
  const UserRegistry rereading = Fresh();
  for (const RegistryHive* hive :
       {static_cast<const RegistryHive*>(&snapshot), static_cast<const RegistryHive*>(&rereading)}) {
    EXPECT_EQ(hive->Query(kPrefs, "Editor"), RegValue::Text("vim"));
    EXPECT_EQ(hive->Query(kPrefs, "AcftPic"), std::nullopt);
    EXPECT_EQ(hive->Query(kPrefs, "Aircraft Archive FS2002"), RegValue::Text(R"(D:\Archives\)"));
    EXPECT_EQ(hive->Query(R"(Software\Avimor)", "Current Sim"), RegValue::Text("FS2K"));
  }
  EXPECT_FALSE(Fresh().IsUsable());

  UserRegistry user = Fresh();
  ASSERT_TRUE(user.SetValue(kPrefs, "PanelPic", RegValue::Text("panel")));
  ASSERT_FALSE(user.KeptAside().empty());
  EXPECT_EQ(ReadFile(user.KeptAside()), damaged);
  const UserRegistrySnapshot after = Fresh().Snapshot();
  EXPECT_TRUE(after.SkippedLines().empty()) << ReadFile(File());
  EXPECT_TRUE(Fresh().IsUsable());
  EXPECT_EQ(after.Query(kPrefs, "Editor"), RegValue::Text("vim"));
  EXPECT_EQ(after.Query(kPrefs, "PanelPic"), RegValue::Text("panel"));
  EXPECT_EQ(after.Query(kPrefs, "Aircraft Archive FS2002"), RegValue::Text(R"(D:\Archives\)"));
  EXPECT_EQ(after.Query(R"(Software\Avimor)", "Current Sim"), RegValue::Text("FS2K"));
  EXPECT_EQ(Count(ReadFile(File()), "unterminated"), 0u);
  EXPECT_EQ(Count(ReadFile(File()), "garbage"), 0u);
}

// A snapshot is one reading: it answers from what the file held then, whatever happens to the
// file afterwards.
TEST_F(UserRegistryTest, ASnapshotAnswersFromItsOneReading) {
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  const UserRegistrySnapshot snapshot = Fresh().Snapshot();
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "Editor", RegValue::Text("emacs")));
  EXPECT_EQ(snapshot.Query(kPrefs, "Editor"), RegValue::Text("vim"));
  fs::remove(File());
  EXPECT_EQ(snapshot.Query(kPrefs, "Editor"), RegValue::Text("vim"));
  EXPECT_TRUE(snapshot.KeyExists(kPrefs));
  EXPECT_EQ(Fresh().Query(kPrefs, "Editor"), std::nullopt);
}

TEST_F(UserRegistryTest, AFolderWhereTheFileShouldBeIsUnusableAndMovedAside) {
  fs::create_directories(File() / "inside");
  UserRegistry user = Fresh();
  EXPECT_FALSE(user.IsUsable());
  ASSERT_TRUE(user.SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  EXPECT_TRUE(fs::is_directory(user.KeptAside() / "inside"));
  EXPECT_EQ(Fresh().Query(kPrefs, "Editor"), RegValue::Text("vim"));
}

TEST_F(UserRegistryTest, DamagedFilesKeptAsideInTheSameSecondGetDistinctNames) {
  std::vector<fs::path> kept;
  for (int i = 0; i < 3; ++i) {
    WriteStore("damaged " + std::to_string(i));
    UserRegistry user = Fresh();
    ASSERT_TRUE(user.SetValue(kPrefs, "Editor", RegValue::Text("vim")));
    kept.push_back(user.KeptAside());
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ReadFile(kept[i]), "damaged " + std::to_string(i));
  }
}

TEST_F(UserRegistryTest, DeleteOnADamagedFileKeepsItAsideToo) {
  WriteStore("not a registry");
  UserRegistry user = Fresh();
  EXPECT_FALSE(user.DeleteKeyTree(kPrefs));
  EXPECT_EQ(ReadFile(user.KeptAside()), "not a registry");
  EXPECT_TRUE(Fresh().IsUsable());
}

TEST_F(UserRegistryTest, AnEmptyFileIsAnEmptyStore) {
  WriteStore("");
  EXPECT_TRUE(Fresh().IsUsable());
  UserRegistry user = Fresh();
  ASSERT_TRUE(user.SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  EXPECT_TRUE(user.KeptAside().empty());
}

// ---------------------------------------------------------------------------------------------
// A settings file that is a symbolic link (kept in a dotfiles repository, or on another disk)

mode_t ModeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct LinkCase {
  std::string name;
  // Makes `link` a symbolic link, directly or through other links, to a file under `root`, and
  // gives that file's path.
  std::function<fs::path(const fs::path& root, const fs::path& link)> make;
};

class LinkedFileTest : public UserRegistryTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedFileTest, StaysALinkAndTheFileItNamesGetsTheWrite) {
  fs::create_directories(File().parent_path());
  const fs::path target = GetParam().make(folder_.path(), File());
  ASSERT_TRUE(UserRegistry(target).SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  fs::permissions(target, static_cast<fs::perms>(0644));
  const fs::path linkText = fs::read_symlink(File());

  UserRegistry user = Fresh();
  ASSERT_TRUE(user.IsUsable());
  ASSERT_TRUE(user.SetValue(kPrefs, "AcftPic", RegValue::Text("aircraft")));
  EXPECT_TRUE(user.KeptAside().empty());

  ASSERT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(fs::read_symlink(File()), linkText);
  const UserRegistry behind(target);
  EXPECT_EQ(behind.Query(kPrefs, "AcftPic"), RegValue::Text("aircraft"));
  EXPECT_EQ(behind.Query(kPrefs, "Editor"), RegValue::Text("vim"));
  EXPECT_EQ(ModeOf(target), 0644u);
  // The temporary file went beside the target and was renamed there; only its lock stays.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{target.filename().string(), target.filename().string() + ".lock"}));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedFileTest,
    ::testing::Values(LinkCase{"Absolute",
                               [](const fs::path& root, const fs::path& link) {
                                 fs::create_directories(root / "dotfiles");
                                 fs::create_symlink(root / "dotfiles" / "avimor.reg", link);
                                 return root / "dotfiles" / "avimor.reg";
                               }},
                      LinkCase{"Relative",
                               [](const fs::path& root, const fs::path& link) {
                                 fs::create_directories(root / "dotfiles");
                                 fs::create_symlink("../dotfiles/avimor.reg", link);
                                 return root / "dotfiles" / "avimor.reg";
                               }},
                      // The second link is relative to its own folder, not to the first link's.
                      LinkCase{"ToALink",
                               [](const fs::path& root, const fs::path& link) {
                                 fs::create_directories(root / "disk" / "links");
                                 fs::create_directories(root / "disk" / "dotfiles");
                                 fs::create_symlink(root / "disk" / "links" / "current.reg", link);
                                 fs::create_symlink("../dotfiles/avimor.reg",
                                                    root / "disk" / "links" / "current.reg");
                                 return root / "disk" / "dotfiles" / "avimor.reg";
                               }}),
    [](const auto& info) { return info.param.name; });

// A link made before the file it names (a dotfiles checkout that has no settings yet): the first
// write makes that file, private, and the link stays.
TEST_F(UserRegistryTest, ADanglingLinkGetsTheFileItNamesMade) {
  fs::create_directories(File().parent_path());
  fs::create_directories(folder_.path() / "dotfiles");
  fs::create_symlink("../dotfiles/avimor.reg", File());
  UserRegistry user = Fresh();
  EXPECT_TRUE(user.IsUsable());
  ASSERT_TRUE(user.SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  EXPECT_TRUE(fs::is_symlink(File()));
  const fs::path target = folder_.path() / "dotfiles" / "avimor.reg";
  EXPECT_EQ(UserRegistry(target).Query(kPrefs, "Editor"), RegValue::Text("vim"));
  EXPECT_EQ(ModeOf(target), 0600u);
}

// A link into a folder that is not there (a disk not mounted) is never replaced and no folder is
// made outside Avimor's own: the write fails, so the user is told the settings were not saved.
TEST_F(UserRegistryTest, ADanglingLinkIntoAMissingFolderMakesWritesFailAndStays) {
  fs::create_directories(File().parent_path());
  const fs::path target = folder_.path() / "usb-disk" / "avimor.reg";
  fs::create_symlink(target, File());
  EXPECT_FALSE(Fresh().SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  EXPECT_EQ(fs::read_symlink(File()), target);
  EXPECT_FALSE(fs::exists(folder_.path() / "usb-disk"));
}

TEST_F(UserRegistryTest, ADamagedLinkedFileIsKeptAsideBesideItsTarget) {
  fs::create_directories(File().parent_path());
  fs::create_directories(folder_.path() / "dotfiles");
  const fs::path target = folder_.path() / "dotfiles" / "avimor.reg";
  WriteFile(target, "not a registry");
  fs::create_symlink(target, File());
  UserRegistry user = Fresh();
  EXPECT_FALSE(user.IsUsable());
  ASSERT_TRUE(user.SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  EXPECT_EQ(user.KeptAside().parent_path(), target.parent_path());
  EXPECT_EQ(ReadFile(user.KeptAside()), "not a registry");
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(UserRegistry(target).Query(kPrefs, "Editor"), RegValue::Text("vim"));
}

// Links that name each other hold no settings: the loop is kept aside as a damaged file would be,
// never followed for ever, and a fresh file takes its place.
TEST_F(UserRegistryTest, ALinkLoopIsKeptAsideAsADamagedFile) {
  fs::create_directories(File().parent_path());
  fs::create_symlink("other.reg", File());
  fs::create_symlink("user.reg", File().parent_path() / "other.reg");
  UserRegistry user = Fresh();
  EXPECT_FALSE(user.IsUsable());
  ASSERT_TRUE(user.SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  EXPECT_EQ(fs::read_symlink(user.KeptAside()), "other.reg");
  EXPECT_EQ(Fresh().Query(kPrefs, "Editor"), RegValue::Text("vim"));
}

// Whichever path a writer takes to the file, the link or the file itself, it takes the same lock.
TEST_F(UserRegistryTest, WritersThroughALinkAndStraightToItsTargetLoseNothing) {
  fs::create_directories(File().parent_path());
  fs::create_directories(folder_.path() / "dotfiles");
  const fs::path target = folder_.path() / "dotfiles" / "avimor.reg";
  fs::create_symlink(target, File());
  ExpectConcurrentWritersLoseNothing(target, [&](int writer) { return writer % 2 == 0 ? File() : target; });
  EXPECT_TRUE(fs::is_symlink(File()));
}

TEST_F(UserRegistryTest, AWriteKeepsThePermissionsOfTheFileItReplaces) {
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "Editor", RegValue::Text("vim")));
  EXPECT_EQ(ModeOf(File()), 0600u);
  fs::permissions(File(), static_cast<fs::perms>(0640));
  ASSERT_TRUE(Fresh().SetValue(kPrefs, "Editor", RegValue::Text("emacs")));
  EXPECT_EQ(ModeOf(File()), 0640u);
}

// Fragments of the format shuffled into lines: close enough to the grammar to reach deep into the
// reader, wrong enough to hit every error path.
std::string ShuffledFragments(unsigned seed) {
  static const std::vector<std::string> kFragments = {
      "[",    "]",  "\\\\",      "\\",        "\"",       "@",    "=",        "hex:",
      "hex(", "):", "str(2):\"", "str(7):\"", "dword:",   ",",    "\\x",      "\\x4",
      "\\0",  "ff", "0",         "7",         "Software", "\n",   "\n",       "\n",
      "\r\n", " ",  "#time=",    ";",         "\xC3",     "\xA9", "\xF0\x9F", std::string(1, '\0')};
  std::mt19937 random(seed);
  std::string text = "WINE REGISTRY Version 2\n";
  for (int i = 0; i < 3000; ++i) {
    text += kFragments[random() % kFragments.size()];
  }
  return text;
}

TEST(RegistryHostileInput, ShuffledFragmentsNeverCrashAndWritesStillWork) {
  TempDir folder;
  const fs::path file = folder.path() / "user.reg";
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const std::string text = ShuffledFragments(seed);
    WriteFile(file, text);
    MachineRegistry machine(file);
    machine.KeyExists("Software");
    machine.Query("Software", "");
    UserRegistry user(file);
    const bool usable = user.IsUsable();
    ASSERT_TRUE(user.SetValue(kPrefs, "Editor", RegValue::Text("vim"))) << seed;
    EXPECT_EQ(UserRegistry(file).Query(kPrefs, "Editor"), RegValue::Text("vim")) << seed;
    if (!usable) {
      EXPECT_EQ(ReadFile(user.KeptAside()), text) << seed;
    }
  }
}

TEST(RegistryHostileInput, HugeValuesAndDeepKeysAreReadWithinBounds) {
  TempDir folder;
  const fs::path file = folder.path() / "user.reg";
  std::string deepKey;
  std::string deepPath;
  for (int i = 0; i < 5000; ++i) {
    deepKey += (i ? "\\\\" : "") + std::string("k");
    deepPath += (i ? "\\" : "") + std::string("K");
  }
  const std::string text =
      "WINE REGISTRY Version 2\n[Software] 1\n\"Big\"=hex(1234):" + Repeat("ab,", 1 << 20) + "cd\n[" +
      deepKey + "] 1\n\"Deep\"=dword:00000002\n";
  WriteFile(file, text);
  const UserRegistry user(file);
  EXPECT_TRUE(user.IsUsable());
  const auto big = user.Query("Software", "Big");
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(big->type, 0x1234u);
  EXPECT_EQ(big->data.size(), (1u << 20) + 1);
  EXPECT_EQ(user.Query(deepPath, "deep"), RegValue::Dword(2));
}

TEST(RegistryHostileInput, AKeyWithVeryManyRepeatedValuesKeepsTheLastOfEach) {
  TempDir folder;
  const fs::path file = folder.path() / "user.reg";
  constexpr int kNames = 50000;
  std::string text = "WINE REGISTRY Version 2\n[Software] 1\n";
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kNames; ++i) {
      text += "\"V" + std::to_string(i) + "\"=dword:" + std::to_string(round) + "\n";
    }
  }
  WriteFile(file, text);
  const UserRegistry user(file);
  EXPECT_EQ(user.Query("Software", "v0"), RegValue::Dword(1));
  EXPECT_EQ(user.Query("Software", "V" + std::to_string(kNames - 1)), RegValue::Dword(1));
}

// ---------------------------------------------------------------------------------------------
// Values and the default file

struct TextCase {
  std::string name;
  RegValue value;
  std::optional<std::string> text;
};

class RegValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RegValueTextTest, AsTextReadsStringTypesUpToTheFirstNul) {
  EXPECT_EQ(GetParam().value.AsText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegValueTextTest,
    ::testing::Values(TextCase{"Sz", RegValue{kRegSz, Utf16(u"C:\\FS98")}, "C:\\FS98"},
                      TextCase{"ExpandSz", RegValue{kRegExpandSz, Utf16(u"%WINDIR%")}, "%WINDIR%"},
                      TextCase{"Link", RegValue{kRegLink, Utf16(u"\\Registry")}, "\\Registry"},
                      TextCase{"StopsAtFirstNul", RegValue{kRegSz, Utf16(std::u16string(u"ab\0cd", 5))},
                               "ab"},
                      TextCase{"WithoutNul", RegValue{kRegSz, Utf16(u"ab", false)}, "ab"},
                      TextCase{"OddLength", RegValue{kRegSz, {0x41, 0x00, 0x42}}, "A"},
                      TextCase{"Empty", RegValue{kRegSz, {}}, ""},
                      TextCase{"NonAscii", RegValue{kRegSz, Utf16(u"Zürich ✈ 😀")}, "Zürich ✈ 😀"},
                      TextCase{"LoneHighSurrogate", RegValue{kRegSz, Utf16(u"a\xD800z")}, "a\xEF\xBF\xBDz"},
                      TextCase{"LoneLowSurrogate", RegValue{kRegSz, Utf16(u"\xDC00")}, "\xEF\xBF\xBD"},
                      TextCase{"MultiSzIsNotText", RegValue{kRegMultiSz, Utf16(u"a")}, std::nullopt},
                      TextCase{"DwordIsNotText", RegValue::Dword(1), std::nullopt},
                      TextCase{"BinaryIsNotText", RegValue{kRegBinary, Utf16(u"a")}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(RegValueTest, TextAndDwordMakeWindowsData) {
  EXPECT_EQ(RegValue::Text("Aé"), (RegValue{kRegSz, {0x41, 0x00, 0xE9, 0x00, 0x00, 0x00}}));
  EXPECT_EQ(RegValue::Text("😀", kRegExpandSz),
            (RegValue{kRegExpandSz, {0x3D, 0xD8, 0x00, 0xDE, 0x00, 0x00}}));
  EXPECT_EQ(RegValue::Text(""), (RegValue{kRegSz, {0x00, 0x00}}));
  EXPECT_EQ(RegValue::Dword(0x01020304), (RegValue{kRegDword, {0x04, 0x03, 0x02, 0x01}}));
  // Bytes that are not UTF-8 come back unchanged.
  EXPECT_EQ(RegValue::Text("caf\xE9\x80").AsText(), "caf\xE9\x80");
}

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      it->second ? ::setenv(it->first.c_str(), it->second->c_str(), 1) : ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(UserRegistryDefaultFile, FollowsTheXdgConfigFolder) {
  ScopedEnvironment environment;
  environment.Set("HOME", "/home/pilot");
  environment.Set("XDG_CONFIG_HOME", "/srv/config");
  EXPECT_EQ(UserRegistry::DefaultFile(), fs::path("/srv/config/avimor/user.reg"));
  environment.Set("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(UserRegistry::DefaultFile(), fs::path("/home/pilot/.config/avimor/user.reg"));
  environment.Set("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(UserRegistry::DefaultFile(), fs::path("/home/pilot/.config/avimor/user.reg"));
}

}  // namespace
}  // namespace avimor::platform
