// Small builders for test fixtures: temporary folders, files, Wine prefixes, message recorders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/messages.h"

namespace avimor::test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes bytes to a file, creating its folders.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& file);
// Makes more empty files in `folder` than the kernel queues changes for one inotify instance (each
// is two changes: made, closed after writing), so that a watch of the folder overflows; false,
// making none, when the kernel's queue is too long to fill in a test.
bool OverflowWatchQueue(const std::filesystem::path& folder);
// Bytes that no archive packs smaller, the same for every run.
std::string IncompressibleBytes(std::size_t size);

// A Wine prefix: dosdevices with c: -> ../drive_c and z: -> /, a drive_c with windows\temp, and
// a system.reg with the given text (none when empty).
std::filesystem::path MakePrefix(const std::filesystem::path& folder, std::string_view systemReg);

// The text of a system.reg as a 64-bit Wine prefix writes it, holding `body` (key sections).
std::string Win64SystemReg(std::string_view body);

// Sets an environment variable for the lifetime of the object, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_;
  std::string old_;
};

// Changes the working folder for the lifetime of the object.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::filesystem::path& folder);
  ~ScopedCwd();
  ScopedCwd(const ScopedCwd&) = delete;
  ScopedCwd& operator=(const ScopedCwd&) = delete;

 private:
  std::filesystem::path old_;
};

struct ShownMessage {
  std::string text;
  std::string caption;
  bool operator==(const ShownMessage&) const = default;
};

class RecordingMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override {
    shown.push_back({std::string(text), std::string(caption)});
  }
  // The texts shown, in order; one under another caption than "Avimor" comes as "[caption] text".
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown) {
      texts.push_back(message.caption == kAppTitle ? message.text
                                                   : "[" + message.caption + "] " + message.text);
    }
    return texts;
  }
  // Questions are noted in `asked` and answered from `answers` in turn (No when none is left).
  bool AskYesNo(std::string_view question) override {
    asked.emplace_back(question);
    if (answers.empty()) {
      return false;
    }
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::vector<ShownMessage> shown;
  std::vector<std::string> asked;
  std::vector<bool> answers;
};

// Runs a program with arguments and environment additions; gives its exit status, stdout and stderr.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};
RunResult RunProgram(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& environment = {},
                     const std::filesystem::path& workingFolder = {});

// Splits output at its line ends: avimor-cli prints one item a line.
std::vector<std::string> Lines(const std::string& text);

// Avimor's program folder inside a prefix with a drive C:, where the default archive folders go.
std::filesystem::path ProgramFolderIn(const std::filesystem::path& prefix);
// A default archive folder there: Aircraft followed by the simulator's identifier.
std::filesystem::path DefaultArchivesIn(const std::filesystem::path& prefix, std::string_view sim);

// Where a run of avimor-cli takes its machine from: the Wine prefix, the settings, cache and data
// folders, and the working folder it starts in.
struct CliPlace {
  std::filesystem::path prefix;
  std::filesystem::path config;
  std::filesystem::path cache;
  std::filesystem::path data;
  std::filesystem::path work;

  // prefix, config, cache, data and work under one folder.
  static CliPlace Under(const std::filesystem::path& root);
  std::vector<std::pair<std::string, std::string>> Environment() const;
  std::filesystem::path DefaultArchives(std::string_view sim) const { return DefaultArchivesIn(prefix, sim); }
};

// Runs the avimor-cli of this build with `arguments` at `place`, in its working folder (made when
// missing).
RunResult RunCli(const CliPlace& place, const std::vector<std::string>& arguments);

}  // namespace avimor::test
