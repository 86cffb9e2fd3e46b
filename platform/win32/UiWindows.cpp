// Top-level windows: creation, showing and destruction, the frame's size, the hold of a
// dialog on the program's other windows, and the growth for bars at a display scaling, on
// USER32.
#include <algorithm>

#include "platform/win32/UiInternal.h"
#include "platform/win32/Wide.h"

namespace platform {
namespace win32 {

ModalScope::ModalScope(Handle owner) : owner_(owner) {
    for (Handle top : TopLevelWindows()) {
        if (::IsWindowEnabled(Hwnd(top))) {
            ::EnableWindow(Hwnd(top), FALSE);
            disabled_.push_back(top);
        }
    }
}

ModalScope::~ModalScope() {
    for (Handle top : disabled_) {
        if (Info(top) != nullptr) ::EnableWindow(Hwnd(top), TRUE);
    }
    Handle active = TopInfo(owner_) != nullptr && ::IsWindowVisible(Hwnd(owner_)) ? owner_ : 0;
    for (Handle top : TopLevelWindows()) {
        if (active == 0 && ::IsWindowVisible(Hwnd(top))) active = top;
    }
    if (active != 0) ::SetForegroundWindow(Hwnd(active));
}

void TakeInputGivenToTheDialog() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    }
}

int ScreenDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

void GrowForScaledBar(Handle top, int metric, int by) {
    if (TopInfo(top) == nullptr || ::IsZoomed(Hwnd(top))) return;
    const int dpi = ScreenDpi();
    const int scaled = ::GetSystemMetrics(metric);
    const int extra = scaled - ::MulDiv(scaled, 96, std::max(dpi, 96));
    if (extra <= 0) return;
    RECT frame{};
    ::GetWindowRect(Hwnd(top), &frame);
    ::SetWindowPos(Hwnd(top), nullptr, 0, 0, frame.right - frame.left,
                   frame.bottom - frame.top + by * extra,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win32

using namespace win32;

namespace {
// The system's style of a top-level window. The system gives every overlapped window a
// caption; a window without one is a pop-up window for the system.
DWORD SystemTopStyle(std::uint32_t style) {
    DWORD system = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_CHILD);
    if ((system & WS_CAPTION) != WS_CAPTION) system |= WS_POPUP;
    return system;
}
}  // namespace

void UiInit() { EnsureClasses(); }

// ---- Top-level windows -----------------------------------------------------------------------

Handle CreateTopWindow(std::string_view title, std::uint32_t style, std::int32_t x, std::int32_t y,
                       bool usePlatformPosition, std::int32_t clientWidth,
                       std::int32_t clientHeight, WindowProc proc) {
    UiInit();
    const DWORD systemStyle = SystemTopStyle(style) | WS_CLIPCHILDREN;
    RECT outer{0, 0, std::max(0, clientWidth), std::max(0, clientHeight)};
    ::AdjustWindowRectEx(&outer, systemStyle, FALSE, 0);
    // Messages of the creation itself (size, move) reach the program's procedure only as far
    // as showing sends them: the procedure is set once the window exists.
    HWND hwnd = ::CreateWindowExW(0, TopClassName(), WideFromCp1252(title).c_str(), systemStyle,
                                  usePlatformPosition ? CW_USEDEFAULT : x,
                                  usePlatformPosition ? CW_USEDEFAULT : y, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    if (hwnd == nullptr) return 0;
    HandleInfo info;
    info.kind = HandleKind::Top;
    info.proc = proc;
    info.style = style;
    Register(hwnd, info);
    return HandleOf(hwnd);
}

void ShowTopWindow(Handle window, bool maximised) {
    if (TopInfo(window) == nullptr) return;
    // The system sends the activation, the erase, the size and the move, in that order.
    ::ShowWindow(Hwnd(window), maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (TopInfo(window) != nullptr) ::SetForegroundWindow(Hwnd(window));
}

bool DestroyWindow(Handle handle) {
    if (Info(handle) == nullptr) return false;
    // The system sends WM_DESTROY to the window, then its controls, and WM_NCDESTROY to the
    // controls and last to the window; its menu bar goes with it.
    return ::DestroyWindow(Hwnd(handle)) != FALSE;
}

void AdjustWindowSize(std::uint32_t style, std::int32_t clientWidth, std::int32_t clientHeight,
                      std::int32_t* outerWidth, std::int32_t* outerHeight) {
    UiInit();
    RECT outer{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&outer, SystemTopStyle(style), FALSE, 0);
    *outerWidth = outer.right - outer.left;
    *outerHeight = outer.bottom - outer.top;
}

void ScreenSize(std::int32_t* width, std::int32_t* height) {
    UiInit();
    *width = ::GetSystemMetrics(SM_CXSCREEN);
    *height = ::GetSystemMetrics(SM_CYSCREEN);
}

}  // namespace platform
