/*
 * Makes and reads zip archives with Python instead of the project's own zip code, which gives
 * tests an independent second opinion. Each public function hands RunScript a command of the
 * embedded script: "crafted", "tree" or "describe". Crafted entries go in as JSON with hex
 * strings, and a description comes back as lines of text. The tests need python3 on the machine;
 * when the script fails, RunScript throws.
 */
#include "tests/support/zip_fixtures.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "tests/support/fixtures.h"

namespace avimor::test {
namespace {

// In `crafted` the claims are applied after the CRC and the packing, so a claimed method or size
// leaves the payload as it was, and a flipped byte no longer matches the CRC. The flip needs a
// payload of at least one byte. A size above 0xFFFFFFFF goes into a Zip64 extra field, with
// 0xFFFFFFFF in both 32-bit size fields. Names must be valid UTF-8, as they are decoded before
// being encoded again. The fixed stamp is 2001-02-03 04:05:06, since the year counts from 1980 and
// seconds are halved.
constexpr const char* kScript = R"PY(
import json, os, struct, sys, zipfile, zlib

def crafted(path, entries):
    out = bytearray()
    central = bytearray()
    for e in entries:
        text = bytes.fromhex(e['name']).decode('utf-8')
        name = text.encode('cp437' if e['cp437'] else 'utf-8')
        flags = 0 if e['cp437'] or text.isascii() else 0x800
        data = bytes.fromhex(e['data'])
        crc = zlib.crc32(data)
        if e['deflate']:
            packer = zlib.compressobj(9, zlib.DEFLATED, -15)
            payload, method = packer.compress(data) + packer.flush(), 8
        else:
            payload, method = data, 0
        if e['method'] is not None:
            method = e['method']
        if e['flip']:
            payload = bytearray(payload)
            payload[len(payload) // 2] ^= 0xFF
            payload = bytes(payload)
        size = len(data) if e['size'] is None else e['size']
        zip64 = size > 0xFFFFFFFF
        extra = struct.pack('<HHQQ', 1, 16, size, len(payload)) if zip64 else b''
        size32 = 0xFFFFFFFF if zip64 else size
        packed32 = 0xFFFFFFFF if zip64 else len(payload)
        version = 45 if zip64 else 20
        date, time = (21 << 9) | (2 << 5) | 3, (4 << 11) | (5 << 5) | 3
        offset = len(out)
        out += struct.pack('<IHHHHHIIIHH', 0x04034b50, version, flags, method, time, date, crc, packed32,
                           size32, len(name), len(extra)) + name + extra + payload
        central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, (e['madeBy'] << 8) | version, version, flags,
                               method, time, date, crc, packed32, size32, len(name), len(extra), 0, 0, 0,
                               e['attr'], offset) + name + extra
    start = len(out)
    out += central
    out += struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(entries), len(entries), len(central), start, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(out)

def tree(path, root, folder):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for top, folders, files in os.walk(os.path.join(root, folder)):
            relative = os.path.relpath(top, root)
            z.write(top, relative)
            for name in files:
                z.write(os.path.join(top, name), os.path.join(relative, name))

def describe(path):
    with zipfile.ZipFile(path) as z:
        lines = [z.comment.hex(), 'good' if z.testzip() is None else 'bad']
        for i in z.infolist():
            lines.append('\t'.join([i.filename.encode('utf-8').hex(), str(i.file_size), str(i.external_attr),
                                    str(i.create_system), str(i.flag_bits)] + [str(v) for v in i.date_time]))
    print('\n'.join(lines))

command = sys.argv[1]
if command == 'crafted':
    with open(sys.argv[3]) as spec:
        crafted(sys.argv[2], json.load(spec))
elif command == 'tree':
    tree(sys.argv[2], sys.argv[3], sys.argv[4])
elif command == 'describe':
    describe(sys.argv[2])
)PY";

// Runs the script with `arguments`; an argument "@input" stands for a file holding `input`, as
// entries can be larger than one command-line argument may be.
std::string RunScript(std::vector<std::string> arguments, std::string_view input = {}) {
  // The folder with the script and its input goes away on return, by which time the program has
  // ended and its output is in `result`.
  TempDir folder;
  const auto script = folder / "zip_fixture.py";
  WriteFile(script, kScript);
  WriteFile(folder / "input", input);
  // Only an argument that is exactly "@input" is replaced.
  std::replace(arguments.begin(), arguments.end(), std::string("@input"), (folder / "input").string());
  // With these two in front, the caller's first argument becomes sys.argv[1], the command.
  arguments.insert(arguments.begin(), {"python3", script.string()});
  const RunResult result = RunProgram(arguments);
  if (result.status != 0) {
    throw std::runtime_error("zip fixture script failed: " + result.err);
  }
  return result.out;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The unsigned type matters: a plain char above 127 could be negative and index outside the
  // digits. Byte 0xE9 gives 14 and 9, so "e9".
  for (const unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::string Unhex(std::string_view hex) {
  std::string bytes;
  // Writing i + 1 < size() avoids size() - 1, which would wrap round for an empty string. An odd
  // last digit is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

// Names travel as hex inside the JSON so that any bytes survive the trip.
std::string JsonOf(const std::vector<CraftedEntry>& entries) {
  std::string json = "[";
  for (const auto& e : entries) {
    // Only the opening bracket is there before the first entry, so no comma precedes it. Without
    // entries the result is "[]", which makes an archive of nothing but the 22-byte end record.
    json += json.size() > 1 ? "," : "";
    json += "{\"name\":\"" + Hex(e.name) + "\",\"data\":\"" + Hex(e.data) +
            "\",\"deflate\":" + (e.deflate ? "true" : "false") +
            ",\"cp437\":" + (e.cp437 ? "true" : "false") +
            ",\"attr\":" + std::to_string(e.externalAttributes) + ",\"madeBy\":" + std::to_string(e.madeBy) +
            ",\"method\":" + (e.method ? std::to_string(*e.method) : "null") +
            ",\"size\":" + (e.declaredSize ? std::to_string(*e.declaredSize) : "null") +
            ",\"flip\":" + (e.flipDataByte ? "true" : "false") + "}";
  }
  return json + "]";
}

}  // namespace

void WriteCraftedZip(const std::filesystem::path& archive, const std::vector<CraftedEntry>& entries) {
  RunScript({"crafted", archive.string(), "@input"}, JsonOf(entries));
}

void WritePythonZip(const std::filesystem::path& archive, const std::filesystem::path& root,
                    const std::string& folder) {
  // Entry names are relative to `root`, so they begin with `folder`; folders get entries of their
  // own.
  RunScript({"tree", archive.string(), root.string(), folder});
}

PythonArchive ReadWithPython(const std::filesystem::path& archive) {
  std::istringstream lines(RunScript({"describe", archive.string()}));
  PythonArchive result;
  std::string line;
  // The first line is read even when the archive has no comment, as the script then prints an
  // empty one; the verdict is always the second.
  std::getline(lines, line);
  result.comment = Unhex(line);
  std::getline(lines, line);
  result.crcsGood = line == "good";
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    PythonEntry entry;
    // The order must match the one `describe` prints. Splitting at blanks works because the name
    // is still in hex here, so a blank inside it cannot break the line apart.
    fields >> name >> entry.size >> entry.externalAttributes >> entry.createSystem >> entry.flagBits >>
        entry.year >> entry.month >> entry.day >> entry.hour >> entry.minute >> entry.second;
    entry.name = Unhex(name);
    result.entries.push_back(entry);
  }
  return result;
}

}  // namespace avimor::test
