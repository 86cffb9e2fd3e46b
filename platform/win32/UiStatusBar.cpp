// The status bar: the common controls' bar along the bottom of a window's client area, divided
// into parts that end at given right edges, each with a text.
#include <algorithm>
#include <vector>

#include "platform/win32/UiInternal.h"
#include "platform/win32/Wide.h"

namespace platform {
namespace win32 {
namespace {

// Accepts only status bar records, so every function below rejects handles of other kinds.
HandleInfo* StatusBarOf(Handle handle) {
    HandleInfo* info = Info(handle);
    return (info != nullptr && info->kind == HandleKind::StatusBar) ? info : nullptr;
}

// The first SB_GETPARTS, sent with a zero count, only returns the number of parts. The second
// fills that many right edges. A bar with parts ending at 100, 250 and -1 gives {100, 250, -1},
// where -1 means the part runs to the bar's right end.
std::vector<int> PartEdges(Handle statusBar) {
    const auto count = static_cast<int>(::SendMessageW(Hwnd(statusBar), SB_GETPARTS, 0, 0));
    std::vector<int> edges(static_cast<std::size_t>(std::max(0, count)));
    if (count > 0) {
        ::SendMessageW(Hwnd(statusBar), SB_GETPARTS, static_cast<WPARAM>(count),
                       reinterpret_cast<LPARAM>(edges.data()));
    }
    return edges;
}

}  // namespace
}  // namespace win32

using namespace win32;

Handle CreateStatusBar(Handle parent, std::int32_t id) {
    if (Info(parent) == nullptr) return 0;
    // The zero size is left as it is because the bar places itself on WM_SIZE. The id goes through
    // the menu parameter, as child control ids do.
    HWND bar = ::CreateWindowExW(
        0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, Hwnd(parent),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    if (bar == nullptr) return 0;
    ::SendMessageW(bar, WM_SETFONT, static_cast<WPARAM>(GetStockGuiFont()), FALSE);
    HandleInfo info;
    info.kind = HandleKind::StatusBar;
    info.style = WS_CHILD | WS_VISIBLE;
    // The bar is created as WS_CHILD, so Register records its parent. The bar is registered before
    // it is subclassed.
    Register(bar, info);
    SubclassControl(bar);
    // The bar's least height is the caption buttons' (comctl32), which grows with the scaling.
    GrowForScaledBar(parent, SM_CYSIZE);
    return HandleOf(bar);
}

bool StatusBarSetParts(Handle statusBar, const std::int32_t* rightEdges, std::int32_t count) {
    // The common controls take at most 256 parts; a count outside 1 to 256 or a null array is
    // refused before any message is sent.
    if (StatusBarOf(statusBar) == nullptr || rightEdges == nullptr || count < 1 || count > 256) {
        return false;
    }
    // Copies the edges into an int vector, the element type SB_SETPARTS reads.
    std::vector<int> edges(rightEdges, rightEdges + count);
    return ::SendMessageW(Hwnd(statusBar), SB_SETPARTS, static_cast<WPARAM>(count),
                          reinterpret_cast<LPARAM>(edges.data())) != FALSE;
}

bool StatusBarSetText(Handle statusBar, std::int32_t part, std::string_view text) {
    // The part must be below the current count, which is read from the bar itself. A part of 3 on
    // a three-part bar fails.
    if (StatusBarOf(statusBar) == nullptr || part < 0 || part >= StatusBarPartCount(statusBar)) {
        return false;
    }
    return ::SendMessageW(Hwnd(statusBar), SB_SETTEXTW, static_cast<WPARAM>(part),
                          reinterpret_cast<LPARAM>(WideFromCp1252(text).c_str())) != FALSE;
}

std::int32_t StatusBarPartCount(Handle statusBar) {
    if (StatusBarOf(statusBar) == nullptr) return 0;
    return static_cast<std::int32_t>(PartEdges(statusBar).size());
}

std::int32_t StatusBarRightEdge(Handle statusBar, std::int32_t part) {
    if (StatusBarOf(statusBar) == nullptr) return 0;
    const std::vector<int> edges = PartEdges(statusBar);
    // An unknown bar or a part out of range gives 0, the same value as a real edge at 0.
    if (part < 0 || static_cast<std::size_t>(part) >= edges.size()) return 0;
    return edges[static_cast<std::size_t>(part)];
}

void StatusBarPlace(Handle statusBar) {
    HandleInfo* info = StatusBarOf(statusBar);
    if (info == nullptr) return;
    // Counts the calls, for StatusBarPlaceCount.
    ++info->placeCount;
    // The bar places itself along its window's bottom edge when it hears a size message.
    ::SendMessageW(Hwnd(statusBar), WM_SIZE, 0, 0);
    ::RedrawWindow(Hwnd(statusBar), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

std::int32_t StatusBarPlaceCount(Handle statusBar) {
    HandleInfo* info = StatusBarOf(statusBar);
    return info == nullptr ? 0 : info->placeCount;
}

std::string StatusBarPartText(Handle statusBar, std::int32_t part) {
    if (StatusBarOf(statusBar) == nullptr || part < 0 || part >= StatusBarPartCount(statusBar)) {
        return {};
    }
    const auto length =
        LOWORD(::SendMessageW(Hwnd(statusBar), SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
    // One extra character holds the terminator that SB_GETTEXTW writes; the resize then drops it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(Hwnd(statusBar), SB_GETTEXTW, static_cast<WPARAM>(part),
                   reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return Cp1252FromWide(text);
}

}  // namespace platform
