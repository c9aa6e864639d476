// Where the program of a command line is, and how it is started.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <system_error>

#include "platform/files/file_descriptor.h"
#include "platform/process/command_line.h"
#include "platform/process/process.h"

namespace avimor::platform {
namespace fs = std::filesystem;
namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasDriveLetter(std::string_view text) {
  const char letter = LowerAscii(text.empty() ? '\0' : text[0]);
  return text.size() >= 2 && letter >= 'a' && letter <= 'z' && text[1] == ':';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// "X:\..." or "X:/...": a path that means the same whatever the current folder.
bool IsAbsoluteWindowsPath(std::string_view text) {
  return HasDriveLetter(text) && text.size() >= 3 && IsSeparator(text[2]);
}

bool HasWindowsExtension(std::string_view name) {
  if (name.size() < 4 || name[name.size() - 4] != '.') {
    return false;
  }
  std::string extension;
  for (const char c : name.substr(name.size() - 3)) {
    extension += LowerAscii(c);
  }
  return extension == "exe" || extension == "com" || extension == "bat";
}

bool IsRegularFile(const fs::path& file) {
  struct stat status;
  return stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsExecutable(const fs::path& file) {
  return IsRegularFile(file) && access(file.c_str(), X_OK) == 0;
}

std::vector<fs::path> SearchFolders(std::string_view searchPath) {
  std::vector<fs::path> folders;
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string_view::npos) {
      end = searchPath.size();
    }
    if (end > start) {
      folders.emplace_back(searchPath.substr(start, end - start));
    }
    start = end + 1;
  }
  return folders;
}

// A program named without a folder, where Windows and the shell would look for it.
fs::path FindBareName(const std::string& name, const DriveMap& drives, const LaunchEnvironment& environment) {
  std::vector<fs::path> candidates;
  if (HasWindowsExtension(name)) {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error) {
      candidates.push_back(current / MatchFolderEntry(current, name));
    }
    candidates.push_back(drives.ToHost("C:\\windows\\system32\\" + name));
    candidates.push_back(drives.ToHost("C:\\windows\\" + name));
  }
  for (const fs::path& folder : SearchFolders(environment.path)) {
    candidates.push_back(folder / name);
  }
  for (const fs::path& candidate : candidates) {
    if (!candidate.empty() && IsRegularFile(candidate) &&
        (IsWindowsProgram(candidate) || IsExecutable(candidate))) {
      return candidate;
    }
  }
  return {};
}

fs::path FindProgram(const std::string& program, const DriveMap& drives,
                     const LaunchEnvironment& environment) {
  if (program.starts_with('/')) {
    return program;
  }
  if (HasDriveLetter(program) || program.find_first_of("\\/") != std::string::npos) {
    return drives.ToHost(program);
  }
  return FindBareName(program, drives, environment);
}

// A program file that a program name stands for: the name itself, or for a name without an
// extension the name with ".exe", as Windows appends it. Empty when neither is a file.
fs::path FindProgramFile(const std::string& name, const DriveMap& drives,
                         const LaunchEnvironment& environment) {
  for (const std::string& candidate : {name, name + ".exe"}) {
    fs::path program = FindProgram(candidate, drives, environment);
    if (!program.empty() && IsRegularFile(program)) {
      return program;
    }
    if (name.find('.', name.find_last_of("\\/") + 1) != std::string::npos) {
      break;
    }
  }
  return {};
}

struct ProgramAndArguments {
  fs::path program;
  std::vector<std::string> arguments;
};

// Where each text that may name the program ends, longest first: the end of the line's last
// word, then the start of each run of blanks.
std::vector<std::size_t> ProgramNameEnds(std::string_view line) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (IsBlank(line[i]) && !IsBlank(line[i - 1])) {
      ends.push_back(i);
    }
  }
  if (!IsBlank(line.back())) {
    ends.push_back(line.size());
  }
  return {ends.rbegin(), ends.rend()};
}

// The program a command line names and the parts after it. A first part with quotes names it by
// the Windows rules. An unquoted first part followed by more text may be a path with blanks, as
// the simulators' installation paths are: Windows then tries each text up to a blank as the
// program, the shortest first, so a file planted at "C:\Program.exe" would be started instead
// of "C:\Program Files\..."; here the longest is tried first.
std::optional<ProgramAndArguments> FindProgramOfLine(std::string_view line, const DriveMap& drives,
                                                     const LaunchEnvironment& environment) {
  const std::vector<std::string> parts = SplitCommandLine(line);
  if (parts.empty() || parts[0].empty()) {
    return std::nullopt;
  }
  line.remove_prefix(line.find_first_not_of(" \t"));
  const std::string_view firstWord = line.substr(0, line.find_first_of(" \t"));
  if (firstWord.find('"') != std::string_view::npos) {
    const fs::path program = FindProgramFile(parts[0], drives, environment);
    return program.empty() ? std::nullopt
                           : std::optional(ProgramAndArguments{program, {parts.begin() + 1, parts.end()}});
  }
  for (const std::size_t end : ProgramNameEnds(line)) {
    const std::string_view name = line.substr(0, end);
    if (name.find('"') != std::string_view::npos) {
      continue;
    }
    const fs::path program = FindProgramFile(std::string(name), drives, environment);
    if (!program.empty()) {
      return ProgramAndArguments{program, SplitArguments(line.substr(end))};
    }
  }
  return std::nullopt;
}

fs::path FindWine(const DriveMap& drives, const LaunchEnvironment& environment) {
  const std::string& loader = environment.wineLoader;
  if (loader.empty()) {
    return FindBareName("wine", drives, environment);
  }
  return loader.find('/') == std::string::npos ? FindBareName(loader, drives, environment) : fs::path(loader);
}

}  // namespace

LaunchEnvironment LaunchEnvironment::FromProcess() {
  const char* path = std::getenv("PATH");
  const char* loader = std::getenv("WINELOADER");
  return {path != nullptr ? path : "", loader != nullptr ? loader : ""};
}

bool IsWindowsProgram(const fs::path& file) {
  if (HasWindowsExtension(file.filename().string())) {
    return true;
  }
  const FileDescriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  std::array<char, 2> magic{};
  return fd.Get() >= 0 && read(fd.Get(), magic.data(), magic.size()) == 2 && magic[0] == 'M' &&
         magic[1] == 'Z';
}

std::optional<LaunchPlan> PlanLaunch(std::string_view commandLine, const DriveMap& drives,
                                     const LaunchEnvironment& environment) {
  const std::optional<ProgramAndArguments> found = FindProgramOfLine(commandLine, drives, environment);
  if (!found) {
    return std::nullopt;
  }
  const auto& [program, parts] = *found;
  LaunchPlan plan;
  if (IsWindowsProgram(program)) {
    plan.program = FindWine(drives, environment);
    if (plan.program.empty() || !IsExecutable(plan.program)) {
      return std::nullopt;
    }
    plan.arguments = {plan.program.string(), program.string()};
    plan.arguments.insert(plan.arguments.end(), parts.begin(), parts.end());
    if (!drives.Prefix().empty()) {
      plan.environment.emplace_back("WINEPREFIX", drives.Prefix().string());
    }
    plan.workingFolder = program.parent_path();
    return plan;
  }
  if (!IsExecutable(program)) {
    return std::nullopt;
  }
  plan.program = program;
  plan.arguments.push_back(program.string());
  for (const std::string& part : parts) {
    const fs::path host = IsAbsoluteWindowsPath(part) ? drives.ToHost(part) : fs::path();
    plan.arguments.push_back(host.empty() ? part : host.string());
  }
  return plan;
}

bool StartProgram(std::string_view commandLine, const DriveMap& drives) {
  const std::optional<LaunchPlan> plan = PlanLaunch(commandLine, drives, LaunchEnvironment::FromProcess());
  return plan && StartDetached(*plan);
}

}  // namespace avimor::platform
