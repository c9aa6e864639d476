#include "tests/support/fixtures.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace avimor::test {

TempDir::TempDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/avimor-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("mkdtemp failed");
  }
  // Tests compare paths, so the folder is named without any link on the way.
  path_ = fs::canonical(pattern);
}

TempDir::~TempDir() {
  std::error_code error;
  // Read-only files and folders left by a test must not keep the folder alive.
  for (auto it = fs::recursive_directory_iterator(path_, error); !error && it != fs::end(it);
       it.increment(error)) {
    if (!it->is_symlink()) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::remove_all(path_, error);
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

bool OverflowWatchQueue(const fs::path& folder) {
  int queued = 0;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
  if (queued <= 0 || queued > 200000) {
    return false;
  }
  for (int i = 0; i <= queued / 2; ++i) {
    WriteFile(folder / ("unzipped" + std::to_string(i)), "");
  }
  return true;
}

std::string IncompressibleBytes(std::size_t size) {
  std::mt19937 random(26);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random());
  }
  return bytes;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path MakePrefix(const fs::path& folder, std::string_view systemReg) {
  fs::create_directories(folder / "dosdevices");
  fs::create_directories(folder / "drive_c" / "windows" / "temp");
  fs::create_symlink("../drive_c", folder / "dosdevices" / "c:");
  fs::create_symlink("/", folder / "dosdevices" / "z:");
  if (!systemReg.empty()) {
    WriteFile(folder / "system.reg", systemReg);
  }
  return folder;
}

std::string Win64SystemReg(std::string_view body) {
  return "WINE REGISTRY Version 2\n"
         ";; All keys relative to \\\\Machine\n"
         "\n"
         "#arch=win64\n"
         "\n" +
         std::string(body);
}

ScopedEnv::ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
  const char* old = std::getenv(name_.c_str());
  had_ = old != nullptr;
  old_ = old ? old : "";
  ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_) {
    ::setenv(name_.c_str(), old_.c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedCwd::ScopedCwd(const fs::path& folder) : old_(fs::current_path()) {
  fs::current_path(folder);
}
ScopedCwd::~ScopedCwd() {
  std::error_code error;
  fs::current_path(old_, error);
}

namespace {

std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& environment,
                     const fs::path& workingFolder) {
  const fs::path errFile = fs::temp_directory_path() / ("avimor-run-" + std::to_string(::getpid()) + ".err");
  int out[2];
  if (::pipe(out) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    ::dup2(out[1], 1);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, 2);
    ::close(0);
    for (const auto& [name, value] : environment) {
      ::setenv(name.c_str(), value.c_str(), 1);
    }
    if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) {
      ::_exit(126);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
      args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  RunResult result;
  result.out = Drain(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.err = ReadFile(errFile);
  std::error_code error;
  fs::remove(errFile, error);
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

fs::path ProgramFolderIn(const fs::path& prefix) {
  return prefix / "drive_c" / "Program Files" / "Avimor";
}

fs::path DefaultArchivesIn(const fs::path& prefix, std::string_view sim) {
  return ProgramFolderIn(prefix) / ("Aircraft" + std::string(sim));
}

CliPlace CliPlace::Under(const fs::path& root) {
  return {root / "prefix", root / "config", root / "cache", root / "data", root / "work"};
}

std::vector<std::pair<std::string, std::string>> CliPlace::Environment() const {
  return {{"WINEPREFIX", prefix.string()},
          {"XDG_CONFIG_HOME", config.string()},
          {"XDG_CACHE_HOME", cache.string()},
          {"XDG_DATA_HOME", data.string()}};
}

RunResult RunCli(const CliPlace& place, const std::vector<std::string>& arguments) {
  fs::create_directories(place.work);
  std::vector<std::string> argv = {AVIMOR_CLI};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProgram(argv, place.Environment(), place.work);
}

}  // namespace avimor::test
