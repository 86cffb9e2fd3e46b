// The system clipboard, through the platform layer.
#include "gui/Clipboard.h"

#include <limits>

#include "platform/UiControls.h"

namespace gui {

bool ClipboardPut(std::string_view format, const std::string& data, std::string_view text) {
    return platform::ClipboardPut(format, data, text);
}

std::string ClipboardData(std::string_view format) { return platform::ClipboardData(format); }

// The largest size is passed as the limit, so no text is refused by its length; a clipboard
// without text yields "", the same as an empty text.
std::string ClipboardText() {
    return platform::ClipboardTextUpTo(std::numeric_limits<std::size_t>::max()).value_or("");
}

std::optional<std::string> ClipboardTextUpTo(std::size_t maxChars) {
    return platform::ClipboardTextUpTo(maxChars);
}

bool ClipboardHasText() { return platform::ClipboardHasText(); }

std::uint32_t ClipboardChangeCount() { return platform::ClipboardChangeCount(); }

}  // namespace gui
