// What's This texts: what each control of Avimor's forms is for, shown in context-help mode.
#pragma once

#include <string_view>

namespace avimor::resources {

// The text for a control id; empty when the control has none.
std::string_view ControlHelpText(int controlId);

}  // namespace avimor::resources
