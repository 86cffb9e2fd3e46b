// The reduced pictures of the whole map, for the scales where a pixel covers two fields or more
// along each axis: a pyramid of block sums, each level half the one below, drawn at the cost of
// a 1:1 pass. A changed field (FieldChanges.h) makes only the blocks it lies in, and their
// parents, again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/ChannelSums.h"
#include "editor/MapDocument.h"
#include "editor/ReductionTables.h"
#include "screen/PixelView.h"

namespace editor::reduction {

// One level of reduced pictures: the sums of blocks of k x k map pixels, row by row, and the
// pixels they give.
struct Level {
    std::int64_t columns = 0, rows = 0;
    std::vector<Sum3> sums;
    std::vector<std::uint32_t> pixels;
};

struct Pyramid {
    bool made = false;
    TableKey key;  // shift: the lowest level's
    FieldExtent extent{0, 0};
    const std::int32_t* fields = nullptr;
    Tables tables;              // of the lowest level's scale
    std::vector<Level> levels;  // shifts key.shift .. kMostReducedShift
    std::vector<std::int64_t> dirty, parents;

    std::size_t Bytes() const;
};

// Draws the view's picture at 1:2^shift from the pyramid, made or brought up to date with the
// fields' changes first, which it takes; false, with nothing drawn and no change taken, below
// the pyramid's lowest scale. The document has fields of at least 1 x 1 pixels.
bool DrawFromPyramid(Pyramid& p, const PictureSource& source, std::int32_t shift,
                     std::int64_t blockX, std::int64_t blockY, const screen::PixelView& target);

}  // namespace editor::reduction
