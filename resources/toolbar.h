// Toolbar 128: its buttons in order, each drawing the next 16-pixel image of bitmap 128.
#pragma once

#include <span>

namespace avimor::resources {

inline constexpr int kToolbarSeparator = 0;
inline constexpr int kToolbarImageSize = 16;

// Command ids in button order; kToolbarSeparator between groups.
std::span<const int> MainToolbar();

}  // namespace avimor::resources
