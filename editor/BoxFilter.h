// The one box filter of the map's picture at the scales other than 1:1.
//
// The rule: an output pixel's channel is the mean of the input pixels that its block covers
// inside the picture, rounded half up (BoxMean). The view's picture is the map on grey without
// end, so its blocks are always whole (k x k, grey beyond the map: MapReduction.h); the picture
// that `maptool render` writes is the map alone, so blocks at its right and bottom edges hold
// fewer pixels. Both pictures are the same inside the map.
#pragma once

#include <cstdint>
#include <vector>

namespace editor {

// The box filter's mean of one channel: `count` pixels that sum to `sum`, rounded half up.
inline std::uint32_t BoxMean(std::uint64_t sum, std::uint64_t count) {
    return static_cast<std::uint32_t>((sum + count / 2) / count);
}

// The box filter over a picture that comes row by row: gives each row of the picture at
// 1:scale once its block of rows is complete (blocks at the right and bottom edges may be
// smaller).
class BoxFilter {
public:
    BoxFilter(std::int64_t width, std::int64_t height, std::int64_t scale);

    // Adds the next input row; true when that completed an output row, which Row() holds.
    bool Add(const std::uint32_t* row);
    const std::uint32_t* Row() const { return out_; }

private:
    std::int64_t width_, height_, outWidth_;
    std::int64_t scale_;
    std::int64_t rowsAdded_ = 0;
    std::vector<std::uint64_t> sums_;  // B, G, R per output pixel
    std::vector<std::uint32_t> row_;
    const std::uint32_t* out_ = nullptr;
};

}  // namespace editor
