// Encoding a tile set as PNG.
#include "tools/maptool/tiled/TileSetPng.h"

#include <algorithm>
#include <utility>

#include "screen/ImageHeader.h"
#include "screen/ImageRows.h"
#include "screen/PixelBuffer.h"
#include "screen/PixelConversion.h"
#include "screen/PngEncoder.h"

namespace maptool {

// Drives a PngRowWriter whose sink appends every chunk it emits to `png`. Row y is read from
// `pixels` at offset y * width, so `pixels` must hold at least width * height values. The loop
// stops at the first row that fails, and Finish runs only when every row went through.
bool EncodePng(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels,
               std::vector<std::uint8_t>& png) {
    // Cleared first so the bytes of an image encoded earlier into the same vector do not come
    // before this one.
    png.clear();
    screen::PngRowWriter writer;
    bool written =
        writer.Start(width, height, [&png](const std::uint8_t* bytes, std::size_t count) {
            png.insert(png.end(), bytes, bytes + count);
            return true;
        });
    for (std::int32_t y = 0; written && y < height; ++y) {
        written = writer.WriteRow(pixels.data() + static_cast<std::size_t>(y) * width);
    }
    return written && writer.Finish();
}

// Bytes that already start with the eight-byte PNG signature come back untouched. Anything else is
// read as 32-bit rows, converted into a pixel buffer and encoded. `image` is replaced only on
// success, so it is unchanged whenever this returns false.
bool AsPng(std::vector<std::uint8_t>& image) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (image.size() >= 8 && std::equal(kSignature, kSignature + 8, image.begin())) return true;
    screen::ImageRows rows;
    screen::PixelBuffer pixels;
    if (!screen::ReadImageRows(image, 32, rows) || !pixels.Allocate(rows.width, rows.height)) {
        return false;
    }
    screen::ConvertImageRows(rows, pixels, 32, screen::kFormat32Bgr);
    std::vector<std::uint8_t> png;
    // Treats the buffer as one run of width * height pixels starting at row 0, which is the layout
    // EncodePng expects.
    const std::span<const std::uint32_t> all(pixels.Row(0),
                                             static_cast<std::size_t>(rows.width) * rows.height);
    if (!EncodePng(rows.width, rows.height, all, png)) return false;
    image = std::move(png);  // the rows may point into the old bytes: they are done with
    return true;
}

}  // namespace maptool
