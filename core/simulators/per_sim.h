// Tables with one row for each simulator, in SimId order. Built through PerSim, a table one row
// short or one row long does not compile, so a new simulator cannot be forgotten in any of them.
#pragma once

#include <array>
#include <cstddef>

#include "core/simulators/sim_id.h"

namespace avimor {

template <typename Row, std::size_t N>
constexpr std::array<Row, kSimCount> PerSim(const Row (&rows)[N]) {
  static_assert(N == kSimCount, "a per-simulator table needs exactly one row for each simulator");
  return std::to_array(rows);
}

// Two tables one after the other, for a menu or a bar that holds a per-simulator part.
template <typename Row, std::size_t A, std::size_t B>
constexpr std::array<Row, A + B> Joined(const std::array<Row, A>& first, const std::array<Row, B>& second) {
  std::array<Row, A + B> joined{};
  for (std::size_t i = 0; i < A; ++i) {
    joined[i] = first[i];
  }
  for (std::size_t i = 0; i < B; ++i) {
    joined[A + i] = second[i];
  }
  return joined;
}

}  // namespace avimor
