#include "cli/session.h"

#include <cstdio>
#include <string_view>

#include "core/parking/interrupted_work.h"
#include "core/prefixes/prefix_places.h"
#include "core/prefixes/prefix_settings.h"
#include "core/settings/settings_store.h"
#include "core/simulators/host_folders.h"
#include "core/simulators/simulators.h"

namespace avimor::cli {

namespace {

void PrintMessage(std::string_view text, std::string_view caption) {
  std::fwrite(caption.data(), 1, caption.size(), stderr);
  std::fputs(": ", stderr);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

void StderrMessages::ShowMessage(std::string_view text, std::string_view caption) {
  shown_ = true;
  PrintMessage(text, caption);
}

void StderrMessages::ShowNote(std::string_view text) {
  PrintMessage(text, kAppTitle);
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "--version" || argument == "--manual-page") {
      options.help = argument == "--help";
      options.version = argument == "--version";
      options.manual = argument == "--manual-page";
      return options;
    } else if (argument == "--sim") {
      if (i + 1 >= argc) {
        return std::nullopt;
      }
      options.sim = SimFromText(argv[++i]);
      if (!options.sim) {
        return std::nullopt;
      }
    } else if (argument == "--prefix") {
      if (i + 1 >= argc || *argv[i + 1] == '\0') {
        return std::nullopt;
      }
      options.prefix = argv[++i];
    } else if (argument == "--multiple") {
      options.multiple = true;
    } else if (argument == "--csl") {
      options.csl = true;
    } else if (argument == "--verbose") {
      options.verbose = true;
    } else {
      break;
    }
  }
  if (i >= argc) {
    return std::nullopt;
  }
  options.command = argv[i++];
  options.arguments.assign(argv + i, argv + argc);
  return options;
}

namespace {

// The prefix asked for, made absolute so that started programs get it whatever their folder.
std::filesystem::path PrefixInUse(const Options& options) {
  return options.prefix ? CanonicalFolder(*options.prefix) : platform::DriveMap::PrefixFromEnvironment();
}

}  // namespace

Session::Session(Options options)
    : options_(std::move(options)),
      drives_(platform::DriveMap::ForPrefix(PrefixInUse(options_))),
      machine_(drives_.Prefix() / "system.reg", SettingsMachineKeys()),
      user_(PrefixSettingsFile(drives_.Prefix(), platform::DriveMap::PrefixFromEnvironment(),
                               platform::UserRegistry::DefaultFile())),
      workspace_{settings_, lookup_, drives_, messages_, zip_} {}

std::string Session::PrefixProblem() const {
  std::error_code error;
  if (!options_.prefix || std::filesystem::is_directory(*options_.prefix, error)) {
    return {};
  }
  return "The Wine prefix " + options_.prefix->string() + " is not a folder.";
}

void Session::Start() {
  settings_.m_TempFolder = TempFolder(drives_);
  LoadSettings(settings_, {machine_, user_, drives_, messages_, ProgramFolder(drives_)});
  DeriveAircraftFolders(settings_);
  FindMoreAircraftFolders(settings_, drives_);
  RecoverInterruptedWork(settings_, drives_, messages_);
  SelectCurrentSim(settings_, options_.sim.value_or(*settings_.m_CurrentSim));
  settings_.m_ShowMultiple = options_.multiple;
  settings_.m_ShowCsl = options_.csl;
}

int Session::StatusOf(const Outcome& outcome) {
  outcomeGiven_ = true;
  return outcome.IsDone() ? 0 : 1;
}

void PrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace avimor::cli
