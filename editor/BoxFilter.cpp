// The box filter over a picture that comes row by row.
#include "editor/BoxFilter.h"

#include <algorithm>
#include <cstddef>

namespace editor {

// outWidth_ is width divided by scale, rounded up: a width of 10 at scale 4 gives 3 output pixels,
// the last covering 2 columns. The sums and the output row are only allocated above 1:1, since at
// scale 1 Add passes input rows through.
BoxFilter::BoxFilter(std::int64_t width, std::int64_t height, std::int64_t scale)
    : width_(width), height_(height), outWidth_((width + scale - 1) / scale), scale_(scale) {
    if (scale_ > 1) {
        sums_.assign(static_cast<std::size_t>(outWidth_) * 3, 0);
        row_.resize(static_cast<std::size_t>(outWidth_));
    }
}

bool BoxFilter::Add(const std::uint32_t* row) {
    const std::int64_t y = rowsAdded_++;
    // At 1:1 every input row is an output row, and Row() then points into the caller's row, not
    // into row_.
    if (scale_ == 1) {
        out_ = row;
        return true;
    }
    for (std::int64_t o = 0; o < outWidth_; ++o) {
        std::uint64_t b = 0, g = 0, r = 0;
        const std::int64_t end = std::min(width_, (o + 1) * scale_);
        for (std::int64_t x = o * scale_; x < end; ++x) {
            const std::uint32_t p = row[x];
            b += p & 0xFF;
            g += (p >> 8) & 0xFF;
            r += (p >> 16) & 0xFF;
        }
        std::uint64_t* sum = &sums_[static_cast<std::size_t>(o) * 3];
        sum[0] += b;
        sum[1] += g;
        sum[2] += r;
    }
    // A row is emitted when a block of scale rows is full or the picture's last row arrives: at
    // height 10 and scale 4, after rows 3, 7 and 9, the last block holding 9 % 4 + 1 = 2 rows.
    if ((y + 1) % scale_ != 0 && y + 1 != height_) return false;
    // The block's pixels inside the picture.
    const std::uint64_t blockRows = static_cast<std::uint64_t>(y % scale_ + 1);
    for (std::int64_t o = 0; o < outWidth_; ++o) {
        // Blocks at the right edge hold fewer columns: width 10, scale 4, o = 2 gives min(10, 12)
        // - 8 = 2.
        const std::uint64_t columns =
            static_cast<std::uint64_t>(std::min(width_, (o + 1) * scale_) - o * scale_);
        const std::uint64_t count = columns * blockRows;
        std::uint64_t* sum = &sums_[static_cast<std::size_t>(o) * 3];
        row_[static_cast<std::size_t>(o)] =
            BoxMean(sum[0], count) | BoxMean(sum[1], count) << 8 | BoxMean(sum[2], count) << 16;
        // Clearing the sums makes the next block start from zero.
        sum[0] = sum[1] = sum[2] = 0;
    }
    out_ = row_.data();
    return true;
}

}  // namespace editor
