// The program's values are 32-bit: what a sum formed in 64 bits becomes again, by the one rule
// each place needs. Plain arithmetic, for every layer.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// Wrapped round, as the program's own 32-bit arithmetic does.
constexpr std::int32_t Wrap32(std::int64_t v) { return static_cast<std::int32_t>(v); }

// Held at the nearest 32-bit value.
constexpr std::int32_t Saturate32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace platform
