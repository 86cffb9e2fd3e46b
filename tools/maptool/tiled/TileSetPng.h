// The tile set a conversion writes beside its map, which is always a PNG file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace maptool {

// Encodes width x height pixels (0x00RRGGBB, row by row) as PNG. False when that fails.
bool EncodePng(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels,
               std::vector<std::uint8_t>& png);

// Leaves a PNG image as it is and encodes an image in another format (BMP) anew as PNG, from
// the pixels the editor reads from it. False when that fails (memory is short).
bool AsPng(std::vector<std::uint8_t>& image);

}  // namespace maptool
