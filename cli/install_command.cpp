// Installing downloads from the terminal: each FILE in turn, or with --dry-run only what each
// holds, one item a line.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "core/install/download_contents.h"
#include "core/install/install_download.h"
#include "core/shown_text.h"

namespace avimor::cli {
namespace {

void PrintLeftOut(const DownloadContents& contents) {
  for (const LeftOutEntry& left : contents.leftOut) {
    PrintLine("left out\t" + left.source + '\t' + left.why);
  }
}

// Each item with its size in bytes as the download declares it, last on its line.
void PrintContents(const DownloadContents& contents) {
  for (const FoundAircraft& aircraft : contents.aircraft) {
    std::string line = (aircraft.refusal.empty() ? "aircraft\t" : "refused\t") + aircraft.folder;
    for (const std::string& title : aircraft.titles) {
      line += '\t' + ShownText(title);
    }
    PrintLine(line + '\t' + std::to_string(aircraft.bytes));
    if (!aircraft.refusal.empty()) {
      PrintLine("why\t" + aircraft.folder + '\t' + aircraft.refusal);
    }
  }
  for (const FoundGauge& gauge : contents.gauges) {
    PrintLine("gauge\t" + gauge.name + '\t' + std::to_string(gauge.bytes));
  }
  PrintLeftOut(contents);
}

}  // namespace

int InstallCommand(Session& session) {
  bool dryRun = false;
  InstallMode mode = InstallMode::Installed;
  std::vector<std::string> files;
  for (const std::string& argument : session.options().arguments) {
    if (argument == "--dry-run") {
      dryRun = true;
    } else if (argument == "--mothballed") {
      mode = InstallMode::Mothballed;
    } else if (argument.starts_with("--")) {
      return WrongUse(session);
    } else {
      files.push_back(argument);
    }
  }
  if (files.empty()) {
    return WrongUse(session);
  }
  // Every download is tried, whatever became of those before it; any refused or failed fails the command.
  int status = 0;
  for (const std::string& file : files) {
    const DownloadContents contents = FindDownloadContents(HostPathOf(session, file));
    if (dryRun) {
      PrintContents(contents);
      continue;
    }
    Outcome outcome = Outcome::Done();
    if (contents.aircraft.empty() && contents.gauges.empty()) {
      outcome = ShowRefusal(session.messages(),
                            file + " holds no aircraft and no gauges. Nothing has been installed.");
    } else {
      outcome = InstallDownload(session.workspace(), contents, mode).result;
    }
    PrintLeftOut(contents);
    status = std::max(status, session.StatusOf(outcome));
  }
  return status;
}

}  // namespace avimor::cli
