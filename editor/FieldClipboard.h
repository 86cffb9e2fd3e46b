// Fields as the system clipboard holds them: under a format of this editor's own, so they travel
// between two running editors and between maps, and as text at the same time: the tile numbers,
// tab-separated, one row of fields per line, which a spreadsheet or text editor takes; such
// text (numbers separated by tabs, spaces or commas) comes back as fields.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/Selection.h"

namespace editor {

inline constexpr std::string_view kFieldsFormat = "application/x-karteneditor-felder";

// The editor's own format: "KEF1", the width and the height (32-bit little-endian), then the
// tiles column by column. Anything else (a wrong size, a side of 0 or beyond 1000) is none.
std::string EncodeFields(const FieldBlock& block);
std::optional<FieldBlock> DecodeFields(std::string_view bytes);

// The most text a block of 1000 x 1000 fields can need: each number with its sign (up to 11
// characters) and a separator, each line ended by CR LF. Longer text is refused by its size
// alone, before it is converted or read.
inline constexpr std::size_t kFieldTextLimit = std::size_t{1000} * (1000 * 12 + 2);

// The text form. Lines end in LF, CR LF or CR alone; blank lines before and after the fields
// are left out. In a line, numbers are separated by tabs or commas, each of which stands
// between two cells (so two in a row, or one at either end of the line, leave a cell empty), or
// by spaces alone; spaces beside a tab or comma are no cell. ParseFieldText gives the fields
// or, in `problem`, why the text is none: too large, a blank line or an empty cell among the
// fields (named by row and column, counted from 1), rows of different lengths, something that
// is no whole number, nothing at all, more than 1000 fields along a side.
std::string FieldsAsText(const FieldBlock& block);
std::optional<FieldBlock> ParseFieldText(std::string_view text, std::string* problem);

// The status bar's text when the text is longer than kFieldTextLimit.
std::string FieldTextTooLarge();

// Why `block` cannot be pasted into a map whose brush paints tiles 0 to `maximum`: the first
// value beyond them, row by row, with its row and column (counted from 1); "" when there is none.
std::string TileBeyondBrush(const FieldBlock& block, std::int32_t maximum);

}  // namespace editor
