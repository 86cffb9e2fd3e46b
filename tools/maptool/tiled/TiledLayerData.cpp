// Decoding and encoding tile layer cells.
#include "tools/maptool/tiled/TiledLayerData.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "tools/maptool/tiled/TiledMap.h"

namespace maptool {
namespace {

// Only these four bytes count as white space between cells or inside base64; any other byte is
// data.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Inflates zlib (or, with `gzip`, gzip) data into exactly `out.size()` bytes: no more output
// is accepted than that, and the stream must end there with nothing after it.
bool Inflate(const std::vector<std::uint8_t>& in, bool gzip, std::vector<std::uint8_t>& out,
             std::string& error) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of a zlib
    // one.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        error = "zlib kann nicht starten";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // A single Z_FINISH call: `out` already has the full layer size, so a stream of the right
    // length ends within it and returns Z_STREAM_END.
    int status = inflate(&stream, Z_FINISH);
    bool longer = false;
    // A full buffer with Z_BUF_ERROR does not yet tell whether more data follow, since only the
    // end marker may be left. The second call tells these apart: it writes into the spare byte
    // only when the data are longer, and returns Z_STREAM_END without writing when they fit
    // exactly.
    if (status == Z_BUF_ERROR && stream.avail_out == 0) {
        // The output is full before the stream ended: the rest goes into a spare byte, which
        // must stay empty.
        std::uint8_t spare = 0;
        stream.next_out = &spare;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
        longer = stream.avail_out == 0;
    }
    // Truncated input leaves the status short of Z_STREAM_END with room left in `out`, and so do
    // header or checksum errors; all of these end as corrupt below.
    const bool ended = status == Z_STREAM_END;
    const bool shorter = ended && stream.total_out < out.size();
    // Bytes after the end of the stream are refused, not ignored.
    const bool trailing = ended && stream.avail_in > 0;
    inflateEnd(&stream);
    // Length problems are reported first, so output that overran `out` is called too long even
    // though its status is not Z_STREAM_END.
    if (longer || shorter) {
        error = std::string("die entpackten Daten sind ") + (longer ? "länger" : "kürzer") +
                " als die Ebene (" + std::to_string(out.size()) + " Bytes)";
        return false;
    }
    if (!ended || trailing) {
        error = "die gepackten Daten sind beschädigt";
        return false;
    }
    return true;
}

// The largest window a zstd frame may ask for: a layer has at most 4 MB of cells.
constexpr int kZstdWindowLog = 23;

// Unpacks one zstd frame into exactly `out.size()` bytes, by the same rules as Inflate.
bool Unzstd(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
            std::string& error) {
    // The unique_ptr frees the context on every return path.
    const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(),
                                                                       &ZSTD_freeDCtx);
    // The window cap of 2^23 bytes (8 MiB) makes a frame that demands a larger window fail with an
    // error instead of allocating it.
    if (!context ||
        ZSTD_isError(ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, kZstdWindowLog))) {
        error = "zstd kann nicht starten";
        return false;
    }
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    // Output beyond the layer goes into a spare byte, which must stay empty.
    std::uint8_t spare = 0;
    ZSTD_outBuffer beyond{&spare, 1, 0};
    bool ended = false;
    for (;;) {
        // Output goes into `out` until it is full, then into the single spare byte; anything
        // written there means the frame holds more than the layer.
        ZSTD_outBuffer& target = output.pos < output.size ? output : beyond;
        const std::size_t read = input.pos, written = target.pos;
        const std::size_t status = ZSTD_decompressStream(context.get(), &target, &input);
        if (ZSTD_isError(status)) break;
        if (beyond.pos > 0) {
            error = "die entpackten Daten sind länger als die Ebene (" +
                    std::to_string(out.size()) + " Bytes)";
            return false;
        }
        // ZSTD_decompressStream returns 0 only once a frame is fully decoded and flushed. Because
        // `beyond` still offers a byte after `out` is full, a frame that fits exactly can finish
        // here without writing into it.
        if (status == 0) {
            ended = true;
            break;
        }
        // No input read and no output written means the input ran out before the frame's end.
        if (input.pos == read && target.pos == written) break;  // the data stop inside the frame
    }
    // A frame is called short only when it ended and used all the input. Anything left after the
    // first frame, even a second frame, falls to the corrupt case.
    if (ended && input.pos == input.size && output.pos < out.size()) {
        error = "die entpackten Daten sind kürzer als die Ebene (" + std::to_string(out.size()) +
                " Bytes)";
        return false;
    }
    if (!ended || input.pos < input.size) {
        error = "die gepackten Daten sind beschädigt";
        return false;
    }
    return true;
}

}  // namespace

// Each character adds 6 bits, and a byte is written as soon as 8 are there. Example "TQ==": T is
// 19 and Q is 16, giving 12 bits; the first 8 make byte 77, the remaining 4 are dropped, and "=="
// ends the text.
bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // Three bytes per four characters, plus slack for a last group written without padding.
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::uint32_t digit;
        if (c >= 'A' && c <= 'Z') {
            digit = static_cast<std::uint32_t>(c - 'A');
        } else if (c >= 'a' && c <= 'z') {
            digit = static_cast<std::uint32_t>(c - 'a' + 26);
        } else if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0' + 52);
        } else if (c == '+' || c == '/') {
            digit = c == '+' ? 62 : 63;
        } else {
            // Padding ends the text: one '=' last, or two, in a text of whole groups of four.
            return c == '=' && text.size() % 4 == 0 &&
                   (i + 1 == text.size() || (i + 2 == text.size() && text[i + 1] == '='));
        }
        // Reached only for alphabet characters. The first other character returned above, so
        // `bytes` may hold a partial result when the answer is false.
        bits = bits << 6 | digit;
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count));
            // Only the `count` bits not yet written stay (fewer than 8), so `bits` never grows
            // past 14 bits.
            bits &= (1u << count) - 1;
        }
    }
    return true;
}

std::string LayerSizeProblem(std::string_view name, std::int32_t width, std::int32_t height) {
    // The product is taken in 64 bits because 65536 x 65536 overflows 32 bits; zero or negative
    // sides are refused before it is formed.
    if (width >= 1 && height >= 1 && std::int64_t{width} * height <= kTiledMaxCells) return "";
    return "die Ebene " + std::string(name) + " ist " + std::to_string(width) + " x " +
           std::to_string(height) + " Zellen groß; eine Karte hat 1 bis 1000 x 1000 Felder";
}

std::string ChunkSizeProblem(std::int32_t width, std::int32_t height) {
    // The same bounds as LayerSizeProblem, for a single chunk.
    if (width >= 1 && height >= 1 && std::int64_t{width} * height <= kTiledMaxCells) return "";
    return "ein Stück der Ebene ist " + std::to_string(width) + " x " + std::to_string(height) +
           " Zellen groß";
}

bool AssembleChunks(const std::vector<TiledChunk>& chunks, std::int32_t& x, std::int32_t& y,
                    std::int32_t& width, std::int32_t& height, std::vector<std::uint32_t>& cells,
                    std::string& error) {
    // The outputs are reset first, so after a failure, or with no chunks, the caller sees an empty
    // 0 x 0 layer at 0, 0.
    x = y = width = height = 0;
    cells.clear();
    if (chunks.empty()) return true;
    // The bounds are kept in 64 bits because c.x + c.width can pass INT32_MAX.
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const TiledChunk& c : chunks) {
        left = std::min<std::int64_t>(left, c.x);
        top = std::min<std::int64_t>(top, c.y);
        right = std::max<std::int64_t>(right, std::int64_t{c.x} + c.width);
        bottom = std::max<std::int64_t>(bottom, std::int64_t{c.y} + c.height);
    }
    // Each side is checked against editor::kFieldsSize on its own, which keeps the casts below
    // within 32 bits.
    if (right - left > editor::kFieldsSize || bottom - top > editor::kFieldsSize) {
        error = "die Stücke der unendlichen Ebene reichen über " + std::to_string(right - left) +
                " x " + std::to_string(bottom - top) +
                " Felder; eine Karte hat höchstens 1000 x 1000";
        return false;
    }
    x = static_cast<std::int32_t>(left);
    y = static_cast<std::int32_t>(top);
    width = static_cast<std::int32_t>(right - left);
    height = static_cast<std::int32_t>(bottom - top);
    // Cells where no chunk lies stay 0, the empty cell.
    cells.assign(static_cast<std::size_t>(width) * height, 0);
    // Each chunk row is copied at its offset from the rectangle's corner. With chunks at x -16 and
    // x 0, both 16 wide, x becomes -16, width 32, and the second chunk's rows start at column 16.
    // Where chunks overlap, the later one wins. Each chunk's `cells` must hold width * height
    // values, since copy_n reads that many.
    for (const TiledChunk& c : chunks) {
        for (std::int32_t row = 0; row < c.height; ++row) {
            std::copy_n(
                c.cells.begin() + static_cast<std::ptrdiff_t>(row) * c.width, c.width,
                cells.begin() + (static_cast<std::ptrdiff_t>(c.y - y + row) * width + (c.x - x)));
        }
    }
    return true;
}

bool ParseCell(std::string_view text, std::uint32_t& cell) {
    // Ten digits cover 4294967295 and keep the value within 64 bits, so the range test below can
    // refuse "4294967296".
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t value = 0;
    // from_chars into an unsigned type takes neither a sign nor white space, and `end` must reach
    // the last character, so "12x" and "-1" fail.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFu) {
        return false;
    }
    cell = static_cast<std::uint32_t>(value);
    return true;
}

bool DecodeCsvCells(std::string_view text, std::size_t count, std::vector<std::uint32_t>& cells,
                    std::string& error) {
    cells.clear();
    cells.reserve(count);
    std::size_t at = 0;
    // Each pass reads one comma-separated field and trims white space from both ends. An empty
    // field, as in "1,,2", fails to parse.
    while (at < text.size()) {
        while (at < text.size() && IsSpace(text[at])) ++at;
        // Only white space left after a comma: this is how a trailing comma ends the data.
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && text[end] != ',') ++end;
        std::size_t last = end;
        while (last > at && IsSpace(text[last - 1])) --last;
        std::uint32_t cell = 0;
        if (!ParseCell(text.substr(at, last - at), cell)) {
            error = "die CSV-Daten enthalten \"" +
                    std::string(text.substr(at, std::min<std::size_t>(last - at, 20))) +
                    "\", keine Kachelnummer";
            return false;
        }
        // The check comes before push_back, so no more than `count` cells are ever stored; the
        // first extra cell is the error.
        if (cells.size() == count) {
            error = "die CSV-Daten haben mehr Zellen als die Ebene (" + std::to_string(count) + ")";
            return false;
        }
        cells.push_back(cell);
        // Steps over the comma; at the end of the text this moves one past its size, which ends
        // the loop.
        at = end + 1;
        // A trailing comma ends the data, as Tiled writes it after each row but the last.
    }
    // The same check catches data with too few cells.
    if (cells.size() != count) {
        error = "die CSV-Daten haben " + std::to_string(cells.size()) + " Zellen, die Ebene " +
                std::to_string(count);
        return false;
    }
    return true;
}

bool DecodeBase64Cells(std::string_view text, std::string_view compression, std::size_t count,
                       std::vector<std::uint32_t>& cells, std::string& error) {
    // An empty `compression` means the bytes are not packed; unknown methods are refused before
    // anything is decoded.
    const bool zlib = compression == "zlib", gzip = compression == "gzip";
    const bool zstd = compression == "zstd";
    if (!compression.empty() && !zlib && !gzip && !zstd) {
        error = "die Kompression \"" + std::string(compression) +
                "\" wird nicht unterstützt (nur zlib, gzip und zstd)";
        return false;
    }
    // Tiled wraps the data in newlines and indentation, which DecodeBase64 would refuse, so white
    // space is dropped first.
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) compact += c;
    }
    std::vector<std::uint8_t> decoded;
    if (!DecodeBase64(compact, decoded)) {
        error = "die Base64-Daten sind beschädigt";
        return false;
    }
    // The buffer has the layer's exact byte size, four per cell; the decompressors write into it
    // and never grow it.
    std::vector<std::uint8_t> bytes(count * 4);
    if (zlib || gzip) {
        if (!Inflate(decoded, gzip, bytes, error)) return false;
    } else if (zstd) {
        if (!Unzstd(decoded, bytes, error)) return false;
    } else if (decoded.size() != bytes.size()) {
        error = "die Base64-Daten haben " + std::to_string(decoded.size()) +
                " Bytes, die Ebene braucht " + std::to_string(bytes.size());
        return false;
    } else {
        bytes = std::move(decoded);
    }
    cells.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* b = &bytes[4 * i];
        // Little-endian: bytes 01 00 00 80 give 0x80000001. b[3] is widened first because it would
        // otherwise shift as int, where 0x80 << 24 overflows.
        cells[i] = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    return true;
}

// Example with width 2 and cells 1 2 3 4: "\n1,2,\n3,4\n", with a comma after every cell but the
// last and a newline after every `width` cells.
std::string EncodeCsvCells(const std::vector<std::uint32_t>& cells, std::int32_t width) {
    std::string text = "\n";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += std::to_string(cells[i]);
        if (i + 1 < cells.size()) text += ',';
        if (width > 0 && (i + 1) % static_cast<std::size_t>(width) == 0) text += '\n';
    }
    // When the count is not a multiple of `width`, or `width` is 0, the last line still gets its
    // newline; no cells at all give "\n".
    if (text.back() != '\n') text += '\n';
    return text;
}

}  // namespace maptool
