// Starting a command line the way a Windows program starts one, without waiting for it: Windows
// programs through wine in the same prefix, host programs directly.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths/paths.h"

namespace avimor::platform {

// What a start needs from Avimor's environment.
struct LaunchEnvironment {
  std::string path;        // $PATH: the folders searched for a program named without a folder
  std::string wineLoader;  // $WINELOADER: the wine to use; empty for wine on the search path

  static LaunchEnvironment FromProcess();
};

// How one command line is started: the host program and its arguments (argv[0] included), the
// variables set in the started program's environment on top of Avimor's own, and the folder it
// starts in (empty for Avimor's working folder).
struct LaunchPlan {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;
  std::filesystem::path workingFolder;
  bool operator==(const LaunchPlan&) const = default;
};

// True for a file Windows runs: a name ending in .exe, .com or .bat in any capitals, or a file
// whose first two bytes are "MZ".
bool IsWindowsProgram(const std::filesystem::path& file);

// Decides how a command line is started. The line is split by the Windows rules and its first
// part names the program; an unquoted first part may also be a path with blanks, as Windows
// reads it (each text up to a blank is tried, the longest first), and a name without an
// extension is tried with ".exe" too. A Windows-form path (with a drive letter, a backslash or a
// relative folder) is looked up without regard to case through the prefix's drives, a path
// beginning with "/" is a host path, and a bare name is searched for in the search path, and for
// a Windows program also in the current folder and the prefix's C:\windows\system32 and
// C:\windows. A Windows program is started as wine with the host path of the program and the
// other parts unchanged, with WINEPREFIX set to the prefix, in the program's own folder as a
// Windows shortcut starts it (old simulators look for their files there); a host program directly,
// in Avimor's working folder, each part
// that is an absolute Windows-form path on a known drive turned into its host path. Nothing when
// the line names no program, the program is not there or cannot be run, or wine is needed and
// missing.
std::optional<LaunchPlan> PlanLaunch(std::string_view commandLine, const DriveMap& drives,
                                     const LaunchEnvironment& environment);

// Starts a planned program detached from Avimor: in its own session, with Avimor's environment
// (plus the plan's), in the plan's working folder (else Avimor's), standard input from /dev/null, standard
// output and error kept only where they are a terminal (a program never holds Avimor's pipes or files open),
// and no other open file inherited. Never waits for the program and leaves no child behind: an intermediate
// process that ends at once hands it to the system. False when it could not be started (the program could not
// be executed, or its working folder entered).
bool StartDetached(const LaunchPlan& plan);

// PlanLaunch with Avimor's own environment, then StartDetached. False when nothing was started.
bool StartProgram(std::string_view commandLine, const DriveMap& drives);

}  // namespace avimor::platform
