// The PNG decoder of the image-decoder registry: a bridge over libpng that turns every PNG
// colour type and bit depth into 8-bit blue, green, red rows, with alpha when the image has an
// alpha channel (colour types 4 and 6). Interlaced images give the same rows as plain ones.
//
// Grey images with a transparency chunk (of any bit depth) keep 3 bytes per pixel: the chunk
// is ignored, as it is for colour images, and palette transparency is stripped. Only a decode
// with the flag kPngTransparencyToAlpha (not the sprites') turns the chunk into alpha.
#pragma once

#include <cstdint>

#include "screen/ImageDecoder.h"

namespace screen {

// The decoder record.
const ImageDecoder* PngDecoder();

// Flag of the decode: the transparency chunk (tRNS) of the image the last check took, if it has
// one, becomes an alpha channel, as other programs show such images: a palette's alpha values,
// or the one see-through colour of a grey or colour image. The rows then have 4 bytes per
// pixel (blue, green, red, alpha), whatever the check answered.
inline constexpr std::int32_t kPngTransparencyToAlpha = 1;

// Whether the image the last check took has a transparency chunk.
bool PngCheckedHasTransparencyChunk();

// Puts the PNG decoder into the registry unless it is there already. Start-up step.
void DecoderPngRegister();

}  // namespace screen
