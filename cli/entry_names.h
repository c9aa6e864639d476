// ENTRY and TITLE arguments: a person may name an entry by the text avimor-cli printed for it
// (UTF-8, a Windows-1252 title converted) or by its stored bytes; the core looks entries up by
// their bytes.
#pragma once

#include <string>

#include "cli/session.h"

namespace avimor::cli {

// The stored bytes of the available entry the argument names; the argument itself when no entry
// answers to it (the lookup then tells that it was not found).
std::string AvailableEntryNamed(Session& session, const std::string& argument);
// The same for a mothballed title.
std::string MothballedTitleNamed(Session& session, const std::string& argument);

}  // namespace avimor::cli
