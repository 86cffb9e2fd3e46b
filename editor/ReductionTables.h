// The per-tile tables of the map's picture reduced to 1:k (k = 2^n), and the drawing from them.
//
// For the scale drawn they hold, for every tile, the channel sums of its picture over the
// rectangles that the k-grid and the field edges cut it into (see ReductionTables.cpp); a pixel
// of the view's picture (the map on grey without end) is then the sum of a few table lookups,
// at a cost that grows with the fields a pass covers, not with their pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/ChannelSums.h"
#include "editor/MapDocument.h"
#include "screen/PixelView.h"

namespace editor {

// The most a picture is reduced: 1:4096, where the sums of one pixel (4096 x 4096 pixels of up
// to 255) still fit 32 bits.
inline constexpr std::int32_t kMostReducedShift = 12;

// What a map's picture is made of.
struct PictureSource {
    const MapDocument* document = nullptr;
    screen::PixelView tileSet;
    std::uint32_t tileSetVersion = 0;  // changes whenever the tile set's pixels do
    std::int32_t zmaskRow = 0;         // 0 the pictures, 1 the Z-masks
};

namespace reduction {

// The fields drawn: those of the field array, none without one.
inline FieldExtent DrawnExtent(const MapDocument& document) {
    return document.Fields.IsNull() ? FieldExtent{0, 0} : FieldsInArray(document);
}

// The map's length in pixels along an axis.
inline std::int64_t MapLength(std::int32_t count, std::int32_t size) {
    return std::int64_t{count} * size;
}

// The rows of the tile set that the fields' pictures of row `row` (0 the pictures, 1 the
// Z-masks) take, as the 1:1 drawing cuts them: `count` rows from `top` (row times the field
// height, wrapped to 32 bits as the drawing wraps it), none where `top` lies outside the set.
struct PictureRows {
    std::int64_t top;
    std::int64_t count;
};
PictureRows PictureRowsOf(std::int32_t row, std::int64_t fieldHeight, const screen::PixelView& set);

// What a table was made from.
struct TableKey {
    std::uint32_t tileSet = 0;
    const std::uint32_t* pixels = nullptr;
    std::int32_t spriteWidth = 0, spriteHeight = 0;
    std::int32_t fieldWidth = 0, fieldHeight = 0;
    std::int32_t row = 0;
    std::int32_t shift = 0;
    bool operator==(const TableKey&) const = default;
};

// Where a field's pictures are cut along one axis: at multiples of `step` up to `box`, and at
// `box`.
struct Cuts {
    std::int64_t step = 1;
    std::int64_t box = 0;
    std::int32_t nodes = 1;  // positions 0, step, 2 step, ..., box
};

// A piece of a pixel's column (or row) that lies in one field column (row).
struct Segment {
    std::int32_t view;   // target column or row
    std::int32_t field;  // field column or row
    std::int32_t from;   // nodes of the piece's ends inside the field
    std::int32_t to;
};

// Field rows first .. last - 1 that lie wholly in target row `view`.
struct WholeRun {
    std::int32_t view;
    std::int32_t first;
    std::int32_t last;
};

struct Tables {
    TableKey key;
    bool made = false;
    std::int32_t tiles = 0;  // tile slots 0 .. tiles - 1; slot `tiles` is the grey field
    std::int64_t sourceTop = 0;
    Cuts x, y;
    std::vector<Sum3> sums;     // per slot: x nodes by y nodes
    std::vector<Lanes> totals;  // per slot: the whole box
    // Scratch of a pass, kept to spare the allocations.
    std::vector<Segment> columns, rows, partRows;
    std::vector<WholeRun> wholeRows;
    std::vector<std::int64_t> inBoxX, inBoxY;
    std::vector<Lanes> accumulated;
    std::vector<const std::int32_t*> wholeColumns;
    std::vector<Lanes> rowBase;
    // Where the scale divides the field's width and height, each block lies in one field: the
    // pixel of every block of every tile slot, blocks across by blocks down, row by row; made
    // on the first pass that uses it.
    std::vector<std::uint32_t> blockPixels;

    std::size_t Bytes() const;
};

// The key of the tables for the source's picture at 1:2^shift.
TableKey KeyOf(const PictureSource& source, std::int32_t shift);

// Makes the tables from `key` again unless they were made from it.
void UseTables(Tables& t, const TableKey& key, const screen::PixelView& set);

// The channel sums of the blocks (blockX + v, blockY + w) of the tables' scale, v < width,
// w < height, grey beyond the pictures included: block (v, w) into sums[w * stride + v]. The
// tables are made; the document has fields of at least 1 x 1 pixels.
void SumBlocks(Tables& t, const PictureSource& source, std::int64_t blockX, std::int64_t blockY,
               std::int32_t width, std::int32_t height, Sum3* sums, std::int64_t stride);

// Target pixel (v, w) shows the block of k x k map pixels from ((blockX + v) k,
// (blockY + w) k), k = 2^shift: every pixel, grey beyond the map. The tables are made again
// when they are not the ones of this scale; the document has fields of at least 1 x 1 pixels.
void DrawFromTables(Tables& t, const PictureSource& source, std::int32_t shift, std::int64_t blockX,
                    std::int64_t blockY, const screen::PixelView& target);

}  // namespace reduction
}  // namespace editor
