// The map's picture enlarged, and reduced from the tables or the pyramid.
#include "editor/MapReduction.h"

#include <algorithm>

#include "editor/MapPicture.h"

namespace editor {

using namespace reduction;

namespace {

// Where a field's tile picture starts in the tile set, as the 1:1 drawing cuts it, or -1 when
// it shows nothing (whatever the size of the value: see TileClipOrigin).
std::int64_t SourceLeft(std::int32_t value, std::int32_t fieldWidth, const screen::PixelView& set) {
    // The product is taken in 64 bits, so no field value times the field width can overflow.
    // Negative values and starts at or past the set's width give -1. For example, value 3 with
    // width 16 starts at 48, but in a set 40 pixels wide it gives -1.
    const std::int64_t left = std::int64_t{value} * fieldWidth;
    return left >= 0 && left < set.width ? left : -1;
}

}  // namespace

void MapReducer::Draw(const PictureSource& source, std::int32_t shift, std::int64_t blockX,
                      std::int64_t blockY, const screen::PixelView& target) {
    if (target.pixels == nullptr) return;
    const MapDocument& document = *source.document;
    // The pyramid needs fields of at least 1 x 1 pixels, so smaller fields are filled grey before
    // it is asked.
    if (document.FieldWidth < 1 || document.FieldHeight < 1) {
        FillBackground(target);
        return;
    }
    // DrawFromPyramid returns false only below its lowest scale, having drawn nothing, so the
    // tables then draw the same picture.
    if (DrawFromPyramid(pyramid_, source, shift, blockX, blockY, target)) return;
    DrawFromTables(source, shift, blockX, blockY, target);
}

void MapReducer::DrawFromTables(const PictureSource& source, std::int32_t shift,
                                std::int64_t blockX, std::int64_t blockY,
                                const screen::PixelView& target) {
    if (target.pixels == nullptr) return;
    // The checks are repeated because the overview calls this directly, without going through
    // Draw.
    if (source.document->FieldWidth < 1 || source.document->FieldHeight < 1) {
        FillBackground(target);
        return;
    }
    reduction::DrawFromTables(tables_, source, shift, blockX, blockY, target);
}

void DrawEnlarged(const PictureSource& source, std::int32_t shift, std::int64_t left,
                  std::int64_t top, const screen::PixelView& target) {
    if (target.pixels == nullptr) return;
    const MapDocument& document = *source.document;
    const screen::PixelView& set = source.tileSet;
    const std::int64_t fw = document.FieldWidth;
    const std::int64_t fh = document.FieldHeight;
    if (fw < 1 || fh < 1) {
        FillBackground(target);
        return;
    }
    const FieldExtent extent = DrawnExtent(document);
    const std::int64_t mapWidth = MapLength(extent.columns, document.FieldWidth);
    const std::int64_t mapHeight = MapLength(extent.rows, document.FieldHeight);
    // Only the tile rows of the chosen z-mask row are shown.
    const PictureRows picture = PictureRowsOf(source.zmaskRow, fh, set);
    const std::int64_t sourceTop = picture.top;
    // With no tile set pixels, no row counts as picture, so every target pixel stays grey.
    const std::int64_t pictureRows = set.pixels != nullptr ? picture.count : 0;
    const std::int64_t m = std::int64_t{1} << shift;
    // Each source row is worked out once, at w = 0, m, 2m and so on. The loop at the end copies it
    // into the m - 1 rows below.
    for (std::int32_t w = 0; w < target.height; w += static_cast<std::int32_t>(m)) {
        std::uint32_t* out = target.Row(w);
        const std::int64_t my = top + FloorDiv(w, m);
        // Rows above or below the map get -1. The test of fy comes before ly is used, so ly's
        // value is then of no concern.
        const std::int64_t fy = my >= 0 && my < mapHeight ? my / fh : -1;
        const std::int64_t ly = my - fy * fh;
        for (std::int32_t v = 0; v < target.width; ++v) {
            // For m = 2 and v = 5, this is map column left + 2. FloorDiv keeps negative left
            // values on the right column.
            const std::int64_t mx = left + FloorDiv(v, m);
            std::uint32_t pixel = kBackgroundPixel;
            // A field taller than its picture shows grey in the rows below the picture.
            if (fy >= 0 && mx >= 0 && mx < mapWidth && ly < pictureRows) {
                const std::int64_t sourceLeft =
                    SourceLeft(document.Fields(mx / fw, fy), document.FieldWidth, set);
                const std::int64_t lx = mx % fw;
                // This keeps the read inside the set's row: a field whose picture runs past the
                // set's right edge shows grey there.
                if (sourceLeft >= 0 && lx < set.width - sourceLeft) {
                    pixel = set.Row(static_cast<std::int32_t>(sourceTop + ly))[sourceLeft + lx];
                }
            }
            out[v] = pixel;
        }
        // The last band of rows stops at the target's height when the height is not a multiple of
        // m.
        for (std::int64_t r = 1; r < m && w + r < target.height; ++r) {
            std::copy_n(out, target.width, target.Row(static_cast<std::int32_t>(w + r)));
        }
    }
}

}  // namespace editor
