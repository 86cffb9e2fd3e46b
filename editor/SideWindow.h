// The editor's windows beside the main window (the tile palette, the overview): where they
// open and how they look, one rule for both.
#pragma once

#include <cstdint>
#include <string_view>

#include "gui/Window.h"

namespace editor {

// Their places from the main window's right edge on: the palette's first, the overview's after
// the palette's, so that both can be open side by side.
enum class SidePlace { kPalette, kOverview };

// The palette's client width, which the overview's place leaves room for.
inline constexpr std::int32_t kPaletteClientWidth = 240;

// Opens window `number` (a client area of width x height, a caption with the system menu and a
// minimise box) at its place beside the main window and level with its top, or as far right as
// the screen allows. Returns the window's handle, 0 when it could not be opened.
gui::WindowHandle OpenSideWindow(std::int32_t number, SidePlace place, std::int32_t width,
                                 std::int32_t height, std::string_view title);

}  // namespace editor
