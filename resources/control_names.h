// The names that screen readers announce for controls that show no text of their own.
#pragma once

#include <string_view>

namespace avimor::resources {

// The accessible name for a control id; empty when the control is named by its own text or by the
// group box around it.
std::string_view ControlName(int controlId);

}  // namespace avimor::resources
