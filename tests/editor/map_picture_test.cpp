// The map's picture of values that are no tile of the tile set: every place that draws fields
// (1:1, enlarged, reduced from tables and from the kept pyramid) shows them grey, however large
// the value, also where its product with the field width would land on a tile in 32 bits.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "editor/MapDocument.h"
#include "editor/MapPicture.h"
#include "editor/MapReduction.h"

namespace {

using editor::Document;

// A tile set of two tiles of fw x 2 pixels, and their Z-masks, each pixel a colour of its own.
struct TileSet {
    std::int32_t width, height = 4;
    std::vector<std::uint32_t> pixels;

    explicit TileSet(std::int32_t fw) : width(2 * fw), pixels(static_cast<std::size_t>(width) * 4) {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0x101010 + static_cast<std::uint32_t>(i);
    }
    screen::PixelView View() { return {pixels.data(), width, height, width}; }
};

struct Picture {
    std::vector<std::uint32_t> pixels;
    screen::PixelView view;

    Picture(std::int32_t width, std::int32_t height)
        : pixels(static_cast<std::size_t>(width) * height, 0x123456),
          view{pixels.data(), width, height, width} {}
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * view.width + x];
    }
};

void MakeMap(std::int32_t fw, std::int32_t columns, std::int32_t rows) {
    editor::ResizeDocumentArrays();
    editor::ResetDocument();
    Document.FieldWidth = fw;
    Document.FieldHeight = 2;
    Document.LastFieldX = columns - 1;
    Document.LastFieldY = rows - 1;
}

TEST(MapPictureTest, ValuesBeyondTheTileSetAreGreyHoweverLarge) {
    struct Case {
        std::int32_t fieldWidth;
        std::int32_t value;
    };
    const Case cases[] = {
        {16, 2},              // the first value past the tile set
        {16, -1},             // before it
        {16, 1 << 28},        // 16 times it is 0 in 32 bits: tile 0's column
        {16, (1 << 28) + 1},  // tile 1's column in 32 bits
        {24, (1 << 29) + 1},  // 24 in 32 bits: tile 1's column
        {64, 1 << 26},        // 0 in 32 bits
        {64, INT32_MAX},      // -64 in 32 bits
        {16, -(1 << 28)},     // 0 in 32 bits
        {16, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in fields " << c.fieldWidth << " wide");
        const std::int32_t fw = c.fieldWidth;
        TileSet set(fw);
        // Tile 1, the value, tile 0, in a row of fields.
        MakeMap(fw, 3, 1);
        Document.Fields(0, 0) = 1;
        Document.Fields(1, 0) = c.value;
        const editor::PictureSource source{&Document, set.View(), 1, 0};

        Picture one(3 * fw, 2);
        editor::FillBackground(one.view);
        editor::DrawFieldsOneToOne(one.view, Document, set.View(), 0, 0, 0);
        Picture enlarged(6 * fw, 4);
        editor::DrawEnlarged(source, 1, 0, 0, enlarged.view);
        Picture reduced(3 * fw / 2, 1);
        editor::MapReducer reducer;
        reducer.Draw(source, 1, 0, 0, reduced.view);
        for (std::int32_t x = 0; x < fw; ++x) {
            for (std::int32_t y = 0; y < 2; ++y) {
                ASSERT_EQ(one.At(x, y),
                          set.pixels[static_cast<std::size_t>(y) * set.width + fw + x]);
                ASSERT_EQ(one.At(fw + x, y), editor::kBackgroundPixel) << "1:1 at " << x;
                ASSERT_EQ(enlarged.At(2 * (fw + x), 2 * y), editor::kBackgroundPixel)
                    << "2:1 at " << x;
            }
            if (x % 2 == 0) {
                ASSERT_EQ(reduced.At((fw + x) / 2, 0), editor::kBackgroundPixel) << "1:2 at " << x;
            }
        }

        // A map of nothing else, drawn from the kept pyramid (blocks of many fields) and from
        // the tables alone: grey throughout.
        MakeMap(fw, 8, 64);
        for (std::int32_t x = 0; x < 8; ++x) {
            for (std::int32_t y = 0; y < 64; ++y) Document.Fields(x, y) = c.value;
        }
        Picture far(2, 2);
        editor::MapReducer pyramid;
        pyramid.Draw(source, 7, 0, 0, far.view);
        Picture tables(2, 2);
        editor::MapReducer fromTables;
        fromTables.DrawFromTables(source, 7, 0, 0, tables.view);
        for (const std::uint32_t pixel : far.pixels) ASSERT_EQ(pixel, editor::kBackgroundPixel);
        for (const std::uint32_t pixel : tables.pixels) ASSERT_EQ(pixel, editor::kBackgroundPixel);
    }
}

}  // namespace
