// Reading image rows and converting them into display pixels.
#include "screen/ImageRows.h"

#include <cstdlib>

#include "screen/ImageDecoder.h"
#include "screen/PixelConversion.h"
#include "screen/PngDecoder.h"

namespace screen {

namespace {

// Fills `image` with the size, depth, row length and decoded rows, and returns why it failed; on
// failure the caller wipes whatever it left in `image`.
ImageProblem ReadWithDecoders(std::span<const std::uint8_t> data, ImageRows& image,
                              PngTransparency transparency) {
    // A PNG's size is known before libpng is asked: one too large is said to be so.
    const ImageHeader header = ReadImageHeader(data);
    // A header problem counts only for a recognised kind; data of unknown kind still goes to the
    // registry, whose decoders may take it.
    if (header.problem != ImageProblem::None && header.kind != ImageKind::Unknown) {
        return header.problem;
    }
    // A PNG whose transparency is kept is read by the PNG decoder itself, which alone knows
    // the flag; everything else goes through the registry.
    const ImageDecoder* png = transparency == PngTransparency::Kept && header.kind == ImageKind::Png
                                  ? PngDecoder()
                                  : nullptr;
    std::int32_t answer = png != nullptr ? png->check(data, kDecoderByteLimit)
                                         : ImageDecoderCheck(kDecoderByteLimit, data);
    if (answer == 0) {
        // No decoder took the data: an unknown header means it is not an image, while a recognised
        // kind that no decoder accepts is damaged.
        return header.kind == ImageKind::Unknown ? ImageProblem::NotAnImage
                                                 : ImageProblem::Damaged;
    }
    std::int32_t flags = 0;
    // A kept transparency chunk forces 4-byte rows even when the check answered 1, and the flag
    // tells the PNG decoder to turn the chunk into alpha.
    if (png != nullptr && PngCheckedHasTransparencyChunk()) {
        answer = 2;
        flags = kPngTransparencyToAlpha;
    }
    const std::int32_t w = png != nullptr ? png->width() : ImageDecoderWidth();
    const std::int32_t h = png != nullptr ? png->height() : ImageDecoderHeight();
    if (w < 1 || h < 1) return ImageProblem::Damaged;
    if (const ImageProblem size = ImageSizeProblem(w, h); size != ImageProblem::None) return size;
    image.width = w;
    image.height = h;
    image.depth = answer == 2 ? 32 : 24;
    // 3 * w + w % 4 is always a multiple of 4, since it is 4w minus a multiple of 4; for w = 5 it
    // gives 15 + 1 = 16 bytes a row.
    image.rowLength = answer == 2 ? 4 * w : 3 * w + w % 4;
    // One spare row, as decoders may expect.
    const std::size_t size = static_cast<std::size_t>(image.rowLength) * (h + 1);
    // calloc zeroes the buffer, so rows a decoder never reaches stay zero.
    image.decoded.reset(static_cast<std::uint8_t*>(std::calloc(size, 1)));
    if (image.decoded == nullptr) return ImageProblem::OutOfMemory;
    image.rows = image.decoded.get();
    // A damaged image fails instead of showing rows that were never decoded.
    const std::span<std::uint8_t> rows(image.decoded.get(), size);
    const std::int32_t decoded = png != nullptr ? png->decode(rows, image.rowLength, flags)
                                                : ImageDecoderDecode(rows, image.rowLength, 0);
    return decoded != 0 ? ImageProblem::None : ImageProblem::Damaged;
}

}  // namespace

bool ReadImageRows(std::span<const std::uint8_t> data, std::int32_t screenDepth, ImageRows& image,
                   PngTransparency transparency) {
    // Starts from an empty record so no field of an earlier image survives a failure.
    image = ImageRows{};
    if (!IsBmp(data)) {
        image.problem = ReadWithDecoders(data, image, transparency);
        if (image.problem != ImageProblem::None) {
            // Dropping the record frees any decoded buffer while keeping the reason.
            const ImageProblem problem = image.problem;
            image = ImageRows{};
            image.problem = problem;
        }
        return image.problem == ImageProblem::None;
    }
    image.problem = ReadBmp(data, screenDepth, image.bmp);
    if (image.problem != ImageProblem::None) return false;
    image.width = image.bmp.width;
    image.height = image.bmp.height;
    image.depth = image.bmp.depth;
    image.rowLength = image.bmp.rowLength;
    image.rows = image.bmp.rows;
    // BMP rows are stored bottom-up unless the header marks them top-down.
    image.bottomUp = !image.bmp.topDown;
    return true;
}

bool ConvertImageRows(const ImageRows& image, PixelBuffer& pixels, std::int32_t screenDepth,
                      std::int32_t formatCode) {
    for (std::int32_t i = 0; i < pixels.Height(); ++i) {
        // Stored row i goes to pixel row y; for bottom-up images stored row 0 lands on the last
        // pixel row.
        const std::int32_t y = image.bottomUp ? pixels.Height() - 1 - i : i;
        if (!ConvertRow(image.rows + static_cast<std::size_t>(i) * image.rowLength, image.depth,
                        pixels.Width(), reinterpret_cast<std::uint8_t*>(pixels.Row(y)), screenDepth,
                        formatCode)) {
            // Rows converted before the failing one keep their new pixels.
            return false;
        }
    }
    return true;
}

}  // namespace screen
