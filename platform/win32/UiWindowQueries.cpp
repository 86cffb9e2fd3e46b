// Window queries and changes on any handle: geometry, text, activation and focus,
// visibility and input. The style query is shared (UiCommon.cpp).
#include <algorithm>

#include "platform/win32/UiInternal.h"
#include "platform/win32/Wide.h"

namespace platform {

using namespace win32;

bool GetWindowRect(Handle handle, Rect* rect) {
    RECT r;
    if (Info(handle) == nullptr || !::GetWindowRect(Hwnd(handle), &r)) return false;
    *rect = Rect{r.left, r.top, r.right, r.bottom};
    return true;
}

bool GetClientSize(Handle handle, std::int32_t* width, std::int32_t* height) {
    RECT r;
    if (Info(handle) == nullptr || !::GetClientRect(Hwnd(handle), &r)) return false;
    *width = r.right;
    *height = r.bottom;
    return true;
}

bool ScreenToClient(Handle handle, std::int32_t* x, std::int32_t* y) {
    POINT p{*x, *y};
    if (Info(handle) == nullptr || !::ScreenToClient(Hwnd(handle), &p)) return false;
    *x = p.x;
    *y = p.y;
    return true;
}

void GetCursorPos(std::int32_t* x, std::int32_t* y) {
    POINT p{0, 0};
    ::GetCursorPos(&p);
    *x = p.x;
    *y = p.y;
}

bool SetWindowText(Handle handle, std::string_view text) {
    if (Info(handle) == nullptr) return false;
    return ::SetWindowTextW(Hwnd(handle), WideFromCp1252(text).c_str()) != FALSE;
}

std::string GetWindowText(Handle handle) {
    if (Info(handle) == nullptr) return {};
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(Hwnd(handle))) + 1, L'\0');
    const int length = ::GetWindowTextW(Hwnd(handle), text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(0, length)));
    return Cp1252FromWide(text);
}

Handle GetActiveWindow() {
    const Handle active = HandleOf(::GetActiveWindow());
    return TopInfo(active) != nullptr ? active : 0;
}

Handle GetForegroundWindow() {
    const Handle foreground = HandleOf(::GetForegroundWindow());
    return TopInfo(foreground) != nullptr ? foreground : 0;
}

Handle GetFocus() {
    // A part of a control (a field inside a combined control) counts as the control.
    for (HWND hwnd = ::GetFocus(); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        if (Info(HandleOf(hwnd)) != nullptr) return HandleOf(hwnd);
        if ((::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return 0;
}

Handle SetFocus(Handle handle) {
    const Handle previous = GetFocus();
    HandleInfo* info = Info(handle);
    if (info == nullptr) return previous;
    if (info->kind == HandleKind::Top) ::SetForegroundWindow(Hwnd(handle));
    ::SetFocus(Hwnd(handle));
    return previous;
}

bool IsWindowVisible(Handle handle) {
    return Info(handle) != nullptr && ::IsWindowVisible(Hwnd(handle));
}

bool IsWindowEnabled(Handle handle) {
    return Info(handle) != nullptr && ::IsWindowEnabled(Hwnd(handle));
}

bool EnableWindow(Handle handle, bool enable) {
    if (Info(handle) == nullptr) return false;
    // A disabled top-level window takes no input and its controls keep their look; a disabled
    // control greys out.
    return ::EnableWindow(Hwnd(handle), enable ? TRUE : FALSE) != FALSE;
}

}  // namespace platform
