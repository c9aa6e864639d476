// Avimor's string table: captions, version, status bar texts, and each command's prompt and tooltip.
#pragma once

#include <string_view>

namespace avimor::resources {

// The string with that number; empty when there is none.
std::string_view LoadString(int id);

// A command string holds the status bar prompt before its line feed and the tooltip after it.
std::string_view CommandPrompt(int commandId);
std::string_view CommandTooltip(int commandId);

}  // namespace avimor::resources
