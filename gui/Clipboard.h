// The system clipboard: what the program copies under a format of its own, and the same as text
// for other programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gui {

// Replaces what the clipboard holds: `data` under `format` and `text` (CP1252) beside it.
// Returns false when the clipboard cannot be reached.
bool ClipboardPut(std::string_view format, const std::string& data, std::string_view text);
// What the clipboard holds under `format`; empty when it holds nothing of it.
std::string ClipboardData(std::string_view format);
// The clipboard's text (CP1252); "" when it holds none.
std::string ClipboardText();
// The same, or nothing when the text is longer than `maxChars` characters: a text too long to
// be of use is refused by its length before it is converted.
std::optional<std::string> ClipboardTextUpTo(std::size_t maxChars);
// Whether the clipboard holds text, without fetching it.
bool ClipboardHasText();
// Changes whenever what the clipboard holds changes.
std::uint32_t ClipboardChangeCount();

}  // namespace gui
