// The map's picture at the scales other than 1:1, as the view shows it: the map on grey without
// end, filtered by the box filter (BoxFilter.h) where reduced.
//
// MapReducer draws the view's picture reduced to 1:k (k = 2^n) exactly, at a cost that does not
// grow with the pixels it covers: from per-tile tables of the scale drawn (ReductionTables.h),
// or where a pixel covers two fields or more along each axis from reduced pictures of the whole
// map (MapPyramid.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/MapPyramid.h"
#include "editor/ReductionTables.h"
#include "screen/PixelView.h"

namespace editor {

// Target pixel (v, w) shows map pixel (left + floor(v / m), top + floor(w / m)), m = 2^shift:
// every pixel of the target, grey where no tile lies.
void DrawEnlarged(const PictureSource& source, std::int32_t shift, std::int64_t left,
                  std::int64_t top, const screen::PixelView& target);

class MapReducer {
public:
    // Target pixel (v, w) shows the block of k x k map pixels from ((blockX + v) k,
    // (blockY + w) k), k = 2^shift (1 .. kMostReducedShift): every pixel, grey beyond the map.
    // The kept pictures follow the fields' changes, so only one reducer may draw from them.
    void Draw(const PictureSource& source, std::int32_t shift, std::int64_t blockX,
              std::int64_t blockY, const screen::PixelView& target);
    // The same picture from the tables alone, at a cost that grows with the fields the target
    // covers and takes no field changes: for a picture that keeps its own pixels and draws again
    // only the blocks whose fields changed (the overview).
    void DrawFromTables(const PictureSource& source, std::int32_t shift, std::int64_t blockX,
                        std::int64_t blockY, const screen::PixelView& target);

    // Bytes kept for the tables of the last scale drawn without the pyramid, and for the
    // pyramid.
    std::size_t TableBytes() const { return tables_.Bytes(); }
    std::size_t PyramidBytes() const { return pyramid_.Bytes(); }

private:
    reduction::Tables tables_;
    reduction::Pyramid pyramid_;
};

}  // namespace editor
