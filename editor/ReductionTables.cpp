// The per-tile tables of the reduced picture and the passes that draw from them.
//
// Sections: the cuts of a field; making the tables; cutting a pass into pieces and summing
// them; the pass where every block lies in one field; what the pyramid and the reducer call.
//
// Reduced to 1:k (k = 2^n), the pixel grid lies on multiples of k in map pixels and the fields'
// edges on multiples of the field size, so inside a field every edge of the grid falls on a
// multiple of g = gcd(k, field width) (h alike for the height). For every tile the table holds
// the channel sums of its picture over [0, x) x [0, y) for x and y on those multiples: the sum
// over any piece of a field that a pixel covers is then four lookups, and a pixel is the sum of
// its pieces, rounded once. Sums are kept modulo 2^32: a piece lies within one pixel, whose sum
// (at most 255 * 4096 * 4096) fits, so the differences come out exact. Only the part of a field
// where the tile set can show pixels is tabled (the "box": at most the tile set's width and the
// field's picture rows); the rest of a field is grey and counted by area. A table is made again
// when the tile set, the field size, the Z-mask row or the scale changes.
#include "editor/ReductionTables.h"

#include <algorithm>
#include <numeric>

#include "editor/MapPicture.h"

namespace editor {
namespace reduction {
namespace {

std::int64_t Position(const Cuts& c, std::int32_t i) {
    return std::min<std::int64_t>(i * c.step, c.box);
}
// The node of a position inside the field that is a multiple of `step` or beyond the box.
std::int32_t Node(const Cuts& c, std::int64_t x) {
    return x >= c.box ? c.nodes - 1 : static_cast<std::int32_t>(x / c.step);
}
std::int64_t InBox(const Cuts& c, std::int64_t x) { return std::min(x, c.box); }

Cuts MakeCuts(std::int64_t fieldSize, std::int64_t k, std::int64_t box) {
    Cuts cuts;
    cuts.step = std::gcd(fieldSize, k);
    cuts.box = box;
    cuts.nodes = static_cast<std::int32_t>((box + cuts.step - 1) / cuts.step + 1);
    return cuts;
}

void MakeTables(Tables& t, const TableKey& key, const screen::PixelView& set) {
    t.key = key;
    t.made = true;
    t.blockPixels.clear();
    t.blockPixels.shrink_to_fit();
    const std::int64_t fw = key.fieldWidth;
    const std::int64_t fh = key.fieldHeight;
    const std::int64_t k = std::int64_t{1} << key.shift;
    const PictureRows picture = PictureRowsOf(key.row, fh, set);
    t.sourceTop = picture.top;
    const std::int64_t pictureRows = picture.count;
    t.tiles = set.pixels == nullptr ? 0 : TileCountRoundedUp(set.width, fw);
    t.x = MakeCuts(fw, k, std::min<std::int64_t>(fw, set.width));
    t.y = MakeCuts(fh, k, pictureRows);
    const std::size_t perSlot = static_cast<std::size_t>(t.x.nodes) * t.y.nodes;
    t.sums.assign(perSlot * (static_cast<std::size_t>(t.tiles) + 1), Sum3{});
    t.sums.shrink_to_fit();  // only the current scale's table is kept
    t.totals.assign(static_cast<std::size_t>(t.tiles) + 1, Lanes{});
    t.totals.shrink_to_fit();
    std::vector<Sum3> columnSums(static_cast<std::size_t>(t.x.nodes));
    for (std::int32_t slot = 0; slot <= t.tiles; ++slot) {
        const std::int64_t left = slot * fw;
        const std::int64_t width = slot < t.tiles ? std::min(fw, set.width - left) : 0;
        Sum3* out = &t.sums[perSlot * static_cast<std::size_t>(slot)];
        std::fill(columnSums.begin(), columnSums.end(), Sum3{});
        std::int32_t j = 1;
        for (std::int64_t y = 0; y < t.y.box; ++y) {
            const std::uint32_t* source =
                width > 0 ? set.Row(static_cast<std::int32_t>(t.sourceTop + y)) + left : nullptr;
            Sum3 run;
            std::int32_t i = 1;
            for (std::int64_t x = 0; x < t.x.box; ++x) {
                run.Add(x < width ? source[x] : kBackgroundPixel);
                if (x + 1 == Position(t.x, i)) columnSums[static_cast<std::size_t>(i++)] += run;
            }
            if (y + 1 == Position(t.y, j)) {
                for (std::int32_t n = 0; n < t.x.nodes; ++n) {
                    out[static_cast<std::size_t>(n) * t.y.nodes + j] =
                        columnSums[static_cast<std::size_t>(n)];
                }
                ++j;
            }
        }
        t.totals[static_cast<std::size_t>(slot)] = Lanes::Of(out[perSlot - 1]);
    }
}

// The table slot of a field's value: its tile, or the grey slot for every value whose picture
// is not in the tile set, negative or however large.
struct Slots {
    std::uint32_t tiles;

    std::size_t Of(std::int32_t value) const {
        return static_cast<std::uint32_t>(value) < tiles ? static_cast<std::uint32_t>(value)
                                                         : tiles;
    }
};

// The pieces of each target pixel along an axis from map pixel `base` on, and how much of each
// lies in boxes.
void CutAxis(std::int64_t base, std::int64_t k, std::int64_t fieldSize, std::int64_t mapLength,
             std::int32_t length, const Cuts& cuts, std::vector<Segment>& segments,
             std::vector<std::int64_t>& inBox) {
    segments.clear();
    inBox.assign(static_cast<std::size_t>(length), 0);
    for (std::int32_t v = 0; v < length; ++v) {
        const std::int64_t low = std::max<std::int64_t>(base + v * k, 0);
        const std::int64_t high = std::min(base + (v + 1) * k, mapLength);
        for (std::int64_t f = low / fieldSize; low < high && f * fieldSize < high; ++f) {
            const std::int64_t a = std::max(low, f * fieldSize) - f * fieldSize;
            const std::int64_t b = std::min(high, (f + 1) * fieldSize) - f * fieldSize;
            segments.push_back({v, static_cast<std::int32_t>(f), Node(cuts, a), Node(cuts, b)});
            inBox[static_cast<std::size_t>(v)] += InBox(cuts, b) - InBox(cuts, a);
        }
    }
}

// Splits the pieces of the target's rows into runs of whole field rows and the cut pieces.
void SortRows(Tables& t) {
    const std::int32_t lastNode = t.y.nodes - 1;
    t.wholeRows.clear();
    t.partRows.clear();
    for (const Segment& piece : t.rows) {
        if (piece.from != 0 || piece.to != lastNode) {
            t.partRows.push_back(piece);
        } else if (!t.wholeRows.empty() && t.wholeRows.back().view == piece.view) {
            t.wholeRows.back().last = piece.field + 1;
        } else {
            t.wholeRows.push_back({piece.view, piece.field, piece.field + 1});
        }
    }
}

// Adds to each target row what one field column that a target column covers (segment) shows in
// it: for a column cut by the grid every piece, otherwise only the cut field rows.
[[gnu::always_inline]] inline void AddPieces(const Tables& t, const MapDocument& document,
                                             const Segment& segment, const Slots& slots,
                                             Lanes* accumulated) {
    const std::int32_t* column = &document.Fields(segment.field, 0);
    const std::size_t ny = static_cast<std::size_t>(t.y.nodes);
    const std::size_t perSlot = static_cast<std::size_t>(t.x.nodes) * ny;
    const std::size_t i1 = static_cast<std::size_t>(segment.from) * ny;
    const std::size_t i2 = static_cast<std::size_t>(segment.to) * ny;
    // Held in locals: the writes to `accumulated` cannot change them.
    const Sum3* const allSums = t.sums.data();
    // The piece of a field's tile between x nodes i1, i2 and y nodes j1, j2: four corners.
    const auto piece = [&](std::int32_t field, std::size_t j1, std::size_t j2) {
        const Sum3* sums = allSums + perSlot * slots.Of(column[field]);
        return Lanes::Of(sums[i2 + j2] - sums[i1 + j2] - sums[i2 + j1] + sums[i1 + j1]);
    };
    if (segment.from != 0 || segment.to != t.x.nodes - 1) {
        const WholeRun* const runsEnd = t.wholeRows.data() + t.wholeRows.size();
        for (const WholeRun* run = t.wholeRows.data(); run != runsEnd; ++run) {
            Lanes sum;
            for (std::int32_t f = run->first; f < run->last; ++f) sum += piece(f, 0, ny - 1);
            accumulated[run->view] += sum;
        }
    }
    const Segment* const rowsEnd = t.partRows.data() + t.partRows.size();
    for (const Segment* row = t.partRows.data(); row != rowsEnd; ++row) {
        accumulated[row->view] += piece(row->field, static_cast<std::size_t>(row->from),
                                        static_cast<std::size_t>(row->to));
    }
}

// Adds the whole fields of whole field rows and columns, the common case far out: one total
// each, two field columns at a time.
void AddWholeFields(const Tables& t, const Slots& slots, Lanes* accumulated) {
    const Lanes* totals = t.totals.data();
    const std::vector<const std::int32_t*>& whole = t.wholeColumns;
    for (std::size_t c = 0; c < whole.size(); c += 2) {
        const std::int32_t* a = whole[c];
        const std::int32_t* b = c + 1 < whole.size() ? whole[c + 1] : nullptr;
        for (const WholeRun& run : t.wholeRows) {
            Lanes sum{};
            if (b != nullptr) {
                for (std::int32_t f = run.first; f < run.last; ++f) {
                    sum += totals[slots.Of(a[f])] + totals[slots.Of(b[f])];
                }
            } else {
                for (std::int32_t f = run.first; f < run.last; ++f) sum += totals[slots.Of(a[f])];
            }
            accumulated[run.view] += sum;
        }
    }
}

// The sums of the blocks (blockX + v, blockY + w), v < width, w < height, grey beyond the
// pictures included, plus `bias` in each lane, handed to sink(v, w, sum) column by column.
template <typename Sink>
void ReduceSums(Tables& t, const PictureSource& source, std::int64_t blockX, std::int64_t blockY,
                std::int32_t width, std::int32_t height, std::uint32_t bias, Sink sink) {
    const MapDocument& document = *source.document;
    const std::int64_t k = std::int64_t{1} << t.key.shift;
    const FieldExtent extent = DrawnExtent(document);
    CutAxis(blockX * k, k, document.FieldWidth, MapLength(extent.columns, document.FieldWidth),
            width, t.x, t.columns, t.inBoxX);
    CutAxis(blockY * k, k, document.FieldHeight, MapLength(extent.rows, document.FieldHeight),
            height, t.y, t.rows, t.inBoxY);
    SortRows(t);
    const std::uint64_t area = std::uint64_t{1} << (2 * t.key.shift);
    t.accumulated.assign(static_cast<std::size_t>(height), Lanes{});
    t.rowBase.resize(static_cast<std::size_t>(height));
    Lanes* accumulated = t.accumulated.data();
    const Slots slots{static_cast<std::uint32_t>(t.tiles)};

    auto segment = t.columns.begin();
    for (std::int32_t v = 0; v < width; ++v) {
        t.wholeColumns.clear();
        for (; segment != t.columns.end() && segment->view == v; ++segment) {
            if (segment->from == 0 && segment->to == t.x.nodes - 1) {
                t.wholeColumns.push_back(&document.Fields(segment->field, 0));
            }
            AddPieces(t, document, *segment, slots, accumulated);
        }
        AddWholeFields(t, slots, accumulated);
        // What lies beyond the pictures is grey.
        const std::int64_t inBoxX = t.inBoxX[static_cast<std::size_t>(v)];
        if (v == 0 || inBoxX != t.inBoxX[static_cast<std::size_t>(v) - 1]) {
            for (std::int32_t w = 0; w < height; ++w) {
                const auto inBox = static_cast<std::uint64_t>(inBoxX * t.inBoxY[w]);
                t.rowBase[w] = Lanes::All(
                    static_cast<std::uint32_t>((area - inBox) * kBackgroundChannel + bias));
            }
        }
        for (std::int32_t w = 0; w < height; ++w) {
            sink(v, w, accumulated[w] + t.rowBase[w]);
            accumulated[w] = Lanes{};  // ready for the next column
        }
    }
}

// The block pixels of every tile slot stay below this many (a large field at 1:2 over a wide
// tile set would need more); past it the pass reduces as ReduceSums does.
constexpr std::size_t kMostBlockPixels = std::size_t{1} << 22;

// Fills t.blockPixels where every block lies in one field: each pixel is the one ReduceSums
// gives a block that lies in a field of that slot. False where blocks cross fields, or where
// the pixels would be too many.
bool MakeBlockPixels(Tables& t) {
    const std::int64_t k = std::int64_t{1} << t.key.shift;
    const std::int64_t fw = t.key.fieldWidth, fh = t.key.fieldHeight;
    if (fw % k != 0 || fh % k != 0) return false;
    const std::int64_t across = fw / k, down = fh / k;
    const std::size_t perSlot = static_cast<std::size_t>(across * down);
    const std::size_t slots = static_cast<std::size_t>(t.tiles) + 1;
    if (perSlot > kMostBlockPixels / slots) return false;
    if (!t.blockPixels.empty()) return true;
    t.blockPixels.resize(perSlot * slots);
    const std::int32_t s = 2 * t.key.shift;
    const std::uint64_t area = std::uint64_t{1} << s;
    const std::uint32_t half = std::uint32_t{1} << (s - 1);
    const std::size_t ny = static_cast<std::size_t>(t.y.nodes);
    const std::size_t nodesPerSlot = static_cast<std::size_t>(t.x.nodes) * ny;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const Sum3* sums = &t.sums[nodesPerSlot * slot];
        std::uint32_t* out = &t.blockPixels[perSlot * slot];
        for (std::int64_t by = 0; by < down; ++by) {
            const std::int64_t y1 = by * k, y2 = y1 + k;
            const auto j1 = static_cast<std::size_t>(Node(t.y, y1));
            const auto j2 = static_cast<std::size_t>(Node(t.y, y2));
            for (std::int64_t bx = 0; bx < across; ++bx) {
                const std::int64_t x1 = bx * k, x2 = x1 + k;
                const std::size_t i1 = static_cast<std::size_t>(Node(t.x, x1)) * ny;
                const std::size_t i2 = static_cast<std::size_t>(Node(t.x, x2)) * ny;
                const auto inBox = static_cast<std::uint64_t>((InBox(t.x, x2) - InBox(t.x, x1)) *
                                                              (InBox(t.y, y2) - InBox(t.y, y1)));
                const Lanes sum =
                    Lanes::Of(sums[i2 + j2] - sums[i1 + j2] - sums[i2 + j1] + sums[i1 + j1]) +
                    Lanes::All(
                        static_cast<std::uint32_t>((area - inBox) * kBackgroundChannel + half));
                out[by * across + bx] = (sum >> s).ToPixel();
            }
        }
    }
    return true;
}

// The pass where every block lies in one field: each field's blocks copied from its slot's
// block pixels, grey beyond the map. False where MakeBlockPixels gives none.
bool DrawWholeBlocks(Tables& t, const PictureSource& source, std::int64_t blockX,
                     std::int64_t blockY, const screen::PixelView& target) {
    if (!MakeBlockPixels(t)) return false;
    const MapDocument& document = *source.document;
    const std::int64_t k = std::int64_t{1} << t.key.shift;
    const std::int64_t across = document.FieldWidth / k, down = document.FieldHeight / k;
    const FieldExtent extent = DrawnExtent(document);
    const std::int64_t mapColumns = extent.columns * across, mapRows = extent.rows * down;
    const Slots slots{static_cast<std::uint32_t>(t.tiles)};
    const std::size_t perSlot = static_cast<std::size_t>(across * down);
    const std::int64_t firstV = std::clamp<std::int64_t>(-blockX, 0, target.width);
    const std::int64_t endV = std::clamp<std::int64_t>(mapColumns - blockX, firstV, target.width);
    for (std::int32_t w = 0; w < target.height; ++w) {
        std::uint32_t* out = target.Row(w);
        const std::int64_t row = blockY + w;
        if (row < 0 || row >= mapRows || endV == firstV) {
            std::fill_n(out, target.width, kBackgroundPixel);
            continue;
        }
        std::fill(out, out + firstV, kBackgroundPixel);
        std::fill(out + endV, out + target.width, kBackgroundPixel);
        const std::int64_t fieldY = row / down;
        const std::size_t rowInField = static_cast<std::size_t>((row % down) * across);
        std::int64_t v = firstV;
        std::int64_t fieldX = (blockX + v) / across;
        std::int64_t column = (blockX + v) % across;
        while (v < endV) {
            const std::uint32_t* pixels =
                &t.blockPixels[perSlot * slots.Of(document.Fields(fieldX, fieldY)) + rowInField];
            const std::int64_t n = std::min(across - column, endV - v);
            std::copy_n(pixels + column, n, out + v);
            v += n;
            ++fieldX;
            column = 0;
        }
    }
    return true;
}

}  // namespace

PictureRows PictureRowsOf(std::int32_t row, std::int64_t fieldHeight,
                          const screen::PixelView& set) {
    const std::int64_t top = static_cast<std::int32_t>(std::int64_t{row} * fieldHeight);
    return {top, top >= 0 && top < set.height ? std::min(fieldHeight, set.height - top) : 0};
}

TableKey KeyOf(const PictureSource& source, std::int32_t shift) {
    return {source.tileSetVersion,
            source.tileSet.pixels,
            source.tileSet.width,
            source.tileSet.height,
            source.document->FieldWidth,
            source.document->FieldHeight,
            source.zmaskRow,
            shift};
}

void UseTables(Tables& t, const TableKey& key, const screen::PixelView& set) {
    if (!t.made || !(t.key == key)) MakeTables(t, key, set);
}

void SumBlocks(Tables& t, const PictureSource& source, std::int64_t blockX, std::int64_t blockY,
               std::int32_t width, std::int32_t height, Sum3* sums, std::int64_t stride) {
    ReduceSums(t, source, blockX, blockY, width, height, 0,
               [sums, stride](std::int32_t v, std::int32_t w, const Lanes& sum) {
                   sums[static_cast<std::size_t>(w * stride + v)] = sum.ToSum3();
               });
}

void DrawFromTables(Tables& t, const PictureSource& source, std::int32_t shift, std::int64_t blockX,
                    std::int64_t blockY, const screen::PixelView& target) {
    UseTables(t, KeyOf(source, shift), source.tileSet);
    if (DrawWholeBlocks(t, source, blockX, blockY, target)) return;
    // BoxMean over the k x k pixels of a block, k * k a power of two: half of it added, shifted.
    const std::uint32_t half = std::uint32_t{1} << (2 * shift - 1);
    // By value: the pixel stores cannot change them.
    std::uint32_t* const pixels = target.pixels;
    const std::ptrdiff_t pitch = target.pitch;
    const std::int32_t s = 2 * shift;
    ReduceSums(t, source, blockX, blockY, target.width, target.height, half,
               [pixels, pitch, s](std::int32_t v, std::int32_t w, const Lanes& sum) {
                   pixels[w * pitch + v] = (sum >> s).ToPixel();
               });
}

std::size_t Tables::Bytes() const {
    return sums.capacity() * sizeof(Sum3) +
           (totals.capacity() + accumulated.capacity() + rowBase.capacity()) * sizeof(Lanes) +
           (columns.capacity() + rows.capacity() + partRows.capacity()) * sizeof(Segment) +
           wholeRows.capacity() * sizeof(WholeRun) +
           (inBoxX.capacity() + inBoxY.capacity()) * sizeof(std::int64_t) +
           wholeColumns.capacity() * sizeof(const std::int32_t*) +
           blockPixels.capacity() * sizeof(std::uint32_t);
}

}  // namespace reduction
}  // namespace editor
