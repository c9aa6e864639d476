// What's This texts: what each control of Avimor's forms is for, shown in context-help mode; and the
// names screen readers announce for controls that show no text of their own.
#pragma once

#include <string_view>

namespace avimor::resources {

// The text for a control id; empty when the control has none.
std::string_view ControlHelpText(int controlId);

// The accessible name for a control id; empty when the control is named by its own text or by the
// group box around it.
std::string_view ControlName(int controlId);

}  // namespace avimor::resources
