// The pyramid of reduced pictures.
//
// The pyramid's lowest level holds the sum of every block of the map, from the tables, at the
// lowest scale where a block spans two fields each way; each level above sums four blocks of the
// one below (blocks beyond the map count as grey). A pass draws one lookup per pixel from it.
#include "editor/MapPyramid.h"

#include <algorithm>
#include <utility>

#include "editor/FieldChanges.h"
#include "editor/MapPicture.h"

namespace editor::reduction {
namespace {

// The block sums of the pyramid's lowest level for blocks (x, y) of `blocks`.
void ReduceBlocks(Pyramid& p, const PictureSource& source,
                  const std::vector<std::int64_t>& blocks) {
    Level& level = p.levels.front();
    for (const std::int64_t b : blocks) {
        const std::int64_t x = b % level.columns;
        const std::int64_t y = b / level.columns;
        SumBlocks(p.tables, source, x, y, 1, 1, &level.sums[static_cast<std::size_t>(b)],
                  level.columns);
    }
}

// The pixel of block b of level i from its sum: BoxMean over k x k pixels, k * k a power of two.
void MakePixel(Pyramid& p, std::size_t i, std::int64_t b) {
    const std::int32_t s = 2 * (p.key.shift + static_cast<std::int32_t>(i));
    const std::uint32_t half = std::uint32_t{1} << (s - 1);
    Level& level = p.levels[i];
    const Sum3& sum = level.sums[static_cast<std::size_t>(b)];
    level.pixels[static_cast<std::size_t>(b)] =
        ((sum.c0 + half) >> s) | ((sum.c1 + half) >> s) << 8 | ((sum.c2 + half) >> s) << 16;
}

// Block b of level i + 1 from its four blocks in level i.
void SumParent(Pyramid& p, std::size_t i, std::int64_t b) {
    const Level& below = p.levels[i];
    Level& level = p.levels[i + 1];
    const std::int64_t x = b % level.columns;
    const std::int64_t y = b / level.columns;
    const std::int32_t childShift = p.key.shift + static_cast<std::int32_t>(i);
    const auto grey =
        static_cast<std::uint32_t>((std::uint64_t{1} << (2 * childShift)) * kBackgroundChannel);
    Sum3 sum;
    for (std::int64_t cy = 2 * y; cy < 2 * y + 2; ++cy) {
        for (std::int64_t cx = 2 * x; cx < 2 * x + 2; ++cx) {
            sum += cx < below.columns && cy < below.rows
                       ? below.sums[static_cast<std::size_t>(cy * below.columns + cx)]
                       : Sum3{grey, grey, grey};
        }
    }
    level.sums[static_cast<std::size_t>(b)] = sum;
}

// Every level above the lowest from the one below, and every level's pixels.
void SumLevelsAbove(Pyramid& p) {
    for (std::size_t i = 0; i < p.levels.size(); ++i) {
        const Level& level = p.levels[i];
        for (std::int64_t b = 0; b < level.columns * level.rows; ++b) {
            if (i > 0) SumParent(p, i - 1, b);
            MakePixel(p, i, b);
        }
    }
}

// The lowest scale at which a block spans two fields or more each way; past the most reduced
// scale when there is none.
std::int32_t LowestPyramidShift(const MapDocument& document) {
    const std::int64_t span = 2 * std::int64_t{std::max(document.FieldWidth, document.FieldHeight)};
    std::int32_t shift = 1;
    while (shift <= kMostReducedShift && (std::int64_t{1} << shift) < span) ++shift;
    return shift;
}

void MakePyramid(Pyramid& p, const PictureSource& source, const TableKey& key, FieldExtent extent) {
    const MapDocument& document = *source.document;
    p.made = true;
    p.key = key;
    p.extent = extent;
    p.fields = std::as_const(document.Fields).Data();
    UseTables(p.tables, key, source.tileSet);
    p.levels.clear();
    std::int64_t columns =
        (MapLength(extent.columns, key.fieldWidth) + (std::int64_t{1} << key.shift) - 1) >>
        key.shift;
    std::int64_t rows =
        (MapLength(extent.rows, key.fieldHeight) + (std::int64_t{1} << key.shift) - 1) >> key.shift;
    for (std::int32_t shift = key.shift; shift <= kMostReducedShift; ++shift) {
        Level level;
        level.columns = columns;
        level.rows = rows;
        level.sums.resize(static_cast<std::size_t>(columns * rows));
        level.pixels.resize(static_cast<std::size_t>(columns * rows));
        p.levels.push_back(std::move(level));
        columns = (columns + 1) / 2;
        rows = (rows + 1) / 2;
    }
    Level& lowest = p.levels.front();
    SumBlocks(p.tables, source, 0, 0, static_cast<std::int32_t>(lowest.columns),
              static_cast<std::int32_t>(lowest.rows), lowest.sums.data(), lowest.columns);
    SumLevelsAbove(p);
}

// Makes again the blocks that the changed fields lie in, and the blocks above them.
void UpdatePyramid(Pyramid& p, const PictureSource& source,
                   const std::vector<std::int32_t>& changed) {
    const std::int64_t fw = p.key.fieldWidth, fh = p.key.fieldHeight;
    const std::int32_t shift = p.key.shift;
    const Level& lowest = p.levels.front();
    p.dirty.clear();
    for (const std::int32_t position : changed) {
        const std::int64_t x = position / kFieldsSize, y = position % kFieldsSize;
        if (x >= p.extent.columns || y >= p.extent.rows) continue;
        for (std::int64_t by = (y * fh) >> shift; by <= ((y + 1) * fh - 1) >> shift; ++by) {
            for (std::int64_t bx = (x * fw) >> shift; bx <= ((x + 1) * fw - 1) >> shift; ++bx) {
                p.dirty.push_back(by * lowest.columns + bx);
            }
        }
    }
    std::sort(p.dirty.begin(), p.dirty.end());
    p.dirty.erase(std::unique(p.dirty.begin(), p.dirty.end()), p.dirty.end());
    ReduceBlocks(p, source, p.dirty);
    for (const std::int64_t b : p.dirty) MakePixel(p, 0, b);
    for (std::size_t i = 0; i + 1 < p.levels.size(); ++i) {
        const std::int64_t columns = p.levels[i].columns;
        const std::int64_t parentColumns = p.levels[i + 1].columns;
        p.parents.clear();
        for (const std::int64_t b : p.dirty) {
            p.parents.push_back((b / columns) / 2 * parentColumns + (b % columns) / 2);
        }
        std::sort(p.parents.begin(), p.parents.end());
        p.parents.erase(std::unique(p.parents.begin(), p.parents.end()), p.parents.end());
        for (const std::int64_t b : p.parents) {
            SumParent(p, i, b);
            MakePixel(p, i + 1, b);
        }
        std::swap(p.dirty, p.parents);
    }
}

void DrawFromLevel(const Level& level, std::int64_t blockX, std::int64_t blockY,
                   const screen::PixelView& target) {
    const std::int64_t firstV = std::clamp<std::int64_t>(-blockX, 0, target.width);
    const std::int64_t endV =
        std::clamp<std::int64_t>(level.columns - blockX, firstV, target.width);
    for (std::int32_t w = 0; w < target.height; ++w) {
        std::uint32_t* out = target.Row(w);
        const std::int64_t by = blockY + w;
        if (by < 0 || by >= level.rows || endV == firstV) {
            std::fill_n(out, target.width, kBackgroundPixel);
            continue;
        }
        std::fill(out, out + firstV, kBackgroundPixel);
        const std::uint32_t* pixels = &level.pixels[static_cast<std::size_t>(by * level.columns)];
        std::copy(pixels + blockX + firstV, pixels + blockX + endV, out + firstV);
        std::fill(out + endV, out + target.width, kBackgroundPixel);
    }
}

}  // namespace

bool DrawFromPyramid(Pyramid& p, const PictureSource& source, std::int32_t shift,
                     std::int64_t blockX, std::int64_t blockY, const screen::PixelView& target) {
    const MapDocument& document = *source.document;
    const std::int32_t lowest = LowestPyramidShift(document);
    if (shift < lowest) return false;
    const TableKey key = KeyOf(source, lowest);
    const FieldExtent extent = DrawnExtent(document);
    FieldChanges changes = TakeFieldChanges();
    const bool same = p.made && p.key == key && p.extent.columns == extent.columns &&
                      p.extent.rows == extent.rows &&
                      p.fields == std::as_const(document.Fields).Data();
    if (!same || changes.all) {
        MakePyramid(p, source, key, extent);
    } else if (!changes.positions.empty()) {
        UpdatePyramid(p, source, changes.positions);
    }
    DrawFromLevel(p.levels[static_cast<std::size_t>(shift - lowest)], blockX, blockY, target);
    return true;
}

std::size_t Pyramid::Bytes() const {
    std::size_t bytes =
        tables.Bytes() + (dirty.capacity() + parents.capacity()) * sizeof(std::int64_t);
    for (const Level& level : levels) {
        bytes +=
            level.sums.capacity() * sizeof(Sum3) + level.pixels.capacity() * sizeof(std::uint32_t);
    }
    return bytes;
}

}  // namespace editor::reduction
