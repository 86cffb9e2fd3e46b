// The clipboard's forms of fields.
#include "editor/FieldClipboard.h"

#include <charconv>
#include <vector>

#include "editor/MapDocument.h"
#include "runtime/RtString.h"

namespace editor {
namespace {

// DecodeFields refuses any bytes that do not start with these four.
constexpr std::string_view kMagic = "KEF1";

// Least significant byte first: 0x01020304 is written as 04 03 02 01, and -1 through its unsigned
// form as FF FF FF FF.
void PutLong(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Reverses PutLong by taking the byte at at + 3 first and shifting it up; the caller must ensure
// four bytes are there, which DecodeFields does by checking the size first.
std::int32_t GetLong(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

bool SideFits(std::int64_t side) { return side >= 1 && side <= kFieldsSize; }

bool IsSeparator(char c) { return c == '\t' || c == ' ' || c == ','; }

// An empty line, or one of only spaces, tabs and commas, counts as blank.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t,") == std::string_view::npos;
}

// The text's lines, ended by LF, CR LF or CR alone, without the blank ones before the first
// line and after the last that hold something.
std::vector<std::string_view> FieldLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        // CR LF is skipped as one ending, so "a\r\nb" gives two lines, not three; text that ends
        // in a line ending adds no empty last line.
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    std::size_t first = 0, last = lines.size();
    while (first < last && IsBlank(lines[first])) ++first;
    while (last > first && IsBlank(lines[last - 1])) --last;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first),
            lines.begin() + static_cast<std::ptrdiff_t>(last)};
}

// A piece of the text as the status bar can show it: control characters (a NUL among them,
// which would end the message there) as '?'.
std::string Shown(std::string_view piece) {
    std::string shown(piece);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return shown;
}

}  // namespace

// The length is 12 bytes plus 4 per tile: a 2 x 3 block takes 36. Tiles go out in the order
// block.Tiles holds them.
std::string EncodeFields(const FieldBlock& block) {
    std::string out(kMagic);
    out.reserve(12 + block.Tiles.size() * 4);
    PutLong(out, block.Width);
    PutLong(out, block.Height);
    for (const std::int32_t tile : block.Tiles) PutLong(out, tile);
    return out;
}

std::optional<FieldBlock> DecodeFields(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != kMagic) return std::nullopt;
    FieldBlock block;
    block.Width = GetLong(bytes, 4);
    block.Height = GetLong(bytes, 8);
    // Both sides are checked before they are multiplied, so the tile count stays within
    // kFieldsSize squared.
    if (!SideFits(block.Width) || !SideFits(block.Height)) return std::nullopt;
    const std::size_t count =
        static_cast<std::size_t>(block.Width) * static_cast<std::size_t>(block.Height);
    // The exact length is required, so cut-off bytes and extra bytes alike are refused.
    if (bytes.size() != 12 + count * 4) return std::nullopt;
    block.Tiles.resize(count);
    for (std::size_t i = 0; i < count; ++i) block.Tiles[i] = GetLong(bytes, 12 + i * 4);
    return block;
}

// A 2 x 2 block with rows 1 2 and 3 4 becomes "1\t2\r\n3\t4\r\n"; the last row ends in CR LF too.
std::string FieldsAsText(const FieldBlock& block) {
    std::string text;
    for (std::int32_t y = 0; y < block.Height; ++y) {
        for (std::int32_t x = 0; x < block.Width; ++x) {
            if (x > 0) text.push_back('\t');
            text += std::to_string(block.At(x, y));
        }
        text += "\r\n";
    }
    return text;
}

std::string FieldTextTooLarge() {
    return runtime::Cp1252("Die Zwischenablage ist zu groß für eine Karte (über ") +
           runtime::StringFromLong(static_cast<std::int32_t>(kFieldTextLimit)) + " Zeichen)";
}

std::optional<FieldBlock> ParseFieldText(std::string_view text, std::string* problem) {
    // The size is checked before any line is split or number read.
    if (text.size() > kFieldTextLimit) {
        *problem = FieldTextTooLarge();
        return std::nullopt;
    }
    const std::vector<std::string_view> lines = FieldLines(text);
    std::vector<std::int32_t> values;  // row by row
    std::size_t width = 0;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const std::string_view line = lines[r];
        // Rows in messages are counted from 1, after the leading blank lines are dropped.
        const std::string row = runtime::StringFromLong(static_cast<std::int32_t>(r + 1));
        // Only blank lines inside the fields get here, since FieldLines drops those at either end.
        if (IsBlank(line)) {
            *problem = "Die Zeile " + row + " der Zwischenablage ist leer";
            return std::nullopt;
        }
        if (r == static_cast<std::size_t>(kFieldsSize)) {
            *problem = "Die Zwischenablage hat mehr als 1000 Felder in einer Richtung";
            return std::nullopt;
        }
        std::size_t cells = 0;
        bool cellOpen = true;  // at the line's start or after a tab or comma: a cell is due
        std::size_t at = 0;
        const auto emptyCell = [&] {
            *problem = "Die Zwischenablage hat in Zeile " + row + ", Spalte " +
                       runtime::StringFromLong(static_cast<std::int32_t>(cells + 1)) +
                       " ein leeres Feld";
        };
        // Spaces are skipped; a tab or comma closes a cell. For "1,,2" the second comma finds the
        // cell still open and names column 2 as empty, while in "1 2" the spaces alone separate
        // the numbers.
        while (at < line.size()) {
            const char c = line[at];
            if (c == ' ') {
                ++at;
                continue;
            }
            if (c == '\t' || c == ',') {
                if (cellOpen) {
                    emptyCell();
                    return std::nullopt;
                }
                cellOpen = true;
                ++at;
                continue;
            }
            std::size_t stop = at;
            while (stop < line.size() && !IsSeparator(line[stop])) ++stop;
            std::int32_t value = 0;
            const char* first = line.data() + at;
            const char* last = line.data() + stop;
            // The whole piece up to the next separator must be the number: "12a", a leading '+'
            // and values beyond 32 bits are refused, and at most 20 characters of the piece are
            // quoted.
            const auto [ptr, error] = std::from_chars(first, last, value);
            if (error != std::errc() || ptr != last) {
                *problem = runtime::Cp1252("Die Zwischenablage enthält keine Kachelnummern: \"") +
                           Shown(line.substr(at, std::min<std::size_t>(stop - at, 20))) + "\"";
                return std::nullopt;
            }
            if (cells == static_cast<std::size_t>(kFieldsSize)) {
                *problem = "Die Zwischenablage hat mehr als 1000 Felder in einer Richtung";
                return std::nullopt;
            }
            values.push_back(value);
            ++cells;
            cellOpen = false;
            at = stop;
        }
        if (cellOpen) {  // the line ends in a tab or comma
            emptyCell();
            return std::nullopt;
        }
        // The first line sets the width, and every later line must have as many cells.
        if (r == 0) width = cells;
        if (cells != width) {
            *problem = "Die Zeilen der Zwischenablage sind verschieden lang";
            return std::nullopt;
        }
    }
    // Only an empty text or one of blank lines has no lines left here.
    if (lines.empty()) {
        *problem = runtime::Cp1252("Die Zwischenablage enthält keine Felder");
        return std::nullopt;
    }
    FieldBlock block;
    block.Width = static_cast<std::int32_t>(width);
    block.Height = static_cast<std::int32_t>(lines.size());
    block.Tiles.resize(values.size());
    for (std::size_t y = 0; y < lines.size(); ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            // Values are read row by row but stored column by column: lines "1 2" and "3 4" give
            // values 1 2 3 4 and Tiles 1 3 2 4.
            block.Tiles[x * lines.size() + y] = values[y * width + x];
        }
    }
    return block;
}

std::string TileBeyondBrush(const FieldBlock& block, std::int32_t maximum) {
    for (std::int32_t y = 0; y < block.Height; ++y) {
        for (std::int32_t x = 0; x < block.Width; ++x) {
            const std::int32_t tile = block.At(x, y);
            // Negative tiles are also beyond the brush; scanning row by row reports the topmost,
            // then leftmost, tile first.
            if (tile >= 0 && tile <= maximum) continue;
            // Short enough for the status bar's field.
            return runtime::Cp1252("Einfügen: Kachel ") + runtime::StringFromLong(tile) +
                   " in Zeile " + runtime::StringFromLong(y + 1) + ", Spalte " +
                   runtime::StringFromLong(x + 1) + " liegt nicht in 0 bis " +
                   runtime::StringFromLong(maximum);
        }
    }
    return {};
}

}  // namespace editor
