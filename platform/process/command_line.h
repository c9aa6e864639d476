// Command lines split the way a Windows program splits the one it is started with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace avimor::platform {

// The parts of a command line by the Windows rules. The first part names the program: it ends at
// the first blank or tab outside double quotes, and quotes only group (a backslash is an ordinary
// character there). In the other parts, 2n backslashes before a double quote stand for n
// backslashes and the quote groups; 2n+1 backslashes before it stand for n backslashes and a
// literal quote; backslashes anywhere else are themselves; inside a quoted group "" is a literal
// quote. Blanks and tabs before the first part are skipped. An empty or blank line has no parts.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The parts of text that follows a program's name, by the rules of the parts after the first.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace avimor::platform
