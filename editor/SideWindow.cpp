// The windows beside the main window.
#include "editor/SideWindow.h"

#include <algorithm>

#include "editor/EditorState.h"

namespace editor {
namespace {

constexpr std::int32_t kWindowFlags =
    gui::WINDOW_CAPTION | gui::WINDOW_SYSTEM_MENU | gui::WINDOW_MINIMIZE_BOX;
constexpr std::int32_t kGap = 4;              // between the windows
constexpr std::int32_t kFrameAllowance = 12;  // the window frame around the client area

}  // namespace

gui::WindowHandle OpenSideWindow(std::int32_t number, SidePlace place, std::int32_t width,
                                 std::int32_t height, std::string_view title) {
    const std::int32_t before =
        place == SidePlace::kOverview ? kPaletteClientWidth + kFrameAllowance + kGap : 0;
    const std::int32_t x = std::min(gui::WindowRight(kMainWindow) + kGap + before,
                                    gui::DesktopWidth() - width - kFrameAllowance);
    return gui::WindowOpen(number, std::max(0, x), gui::WindowTop(kMainWindow), width, height,
                           title, kWindowFlags);
}

}  // namespace editor
