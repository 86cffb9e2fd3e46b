// The default procedure of a top-level window, the paint that UpdateWindow sends, and the
// properties and control ids a handle carries. Procedure chaining and sending are shared
// (UiCommon.cpp).
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "platform/qt/UiInternal.h"

namespace platform {

using namespace qtui;

// ---- Procedures ------------------------------------------------------------------------------

std::intptr_t DefWindowProc(Handle handle, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
    // TopInfo yields null both for controls and for handles that are gone or never registered, so
    // this procedure acts only for live top-level windows.
    HandleInfo* info = TopInfo(handle);
    if (info == nullptr) return 0;  // controls: the toolkit has handled their input already
    switch (message) {
        case WM_PAINT:
            // The flag is cleared before the erase is sent, so a paint started from inside the
            // erase handler does not erase a second time.
            if (info->needErase) {
                info->needErase = false;
                SendMessage(handle, WM_ERASEBKGND, 0, 0);
            }
            return 0;
        case WM_ERASEBKGND:
            // A nonzero result tells the sender that the background counts as erased.
            return 1;  // the toolkit fills the background
        case WM_CLOSE:
            DestroyWindow(handle);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of the command are masked off, so SC_CLOSE still matches when any
            // of them are set.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(handle, WM_CLOSE, 0, 0);
            return 0;
        case WM_SYSKEYDOWN:
            // Bit 29 of lParam is the Alt flag that key messages carry. Alt+F4 therefore becomes
            // SC_CLOSE, which comes back here as WM_CLOSE and ends in DestroyWindow.
            if (wParam == VK_F4 && (lParam & (1 << 29)) != 0) {
                SendMessage(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        default:
            return 0;
    }
}

void UpdateWindow(Handle window) {
    HandleInfo* info = TopInfo(window);
    if (info == nullptr) return;
    // The pending paint is taken out of the pump's queue, so the window is not painted again when
    // the queue drains.
    if (TakePendingPaint(window)) SendMessage(window, WM_PAINT, 0, 0);
    // The paint procedure may have destroyed the window, so the record is looked up again before
    // info->top is touched.
    if (TopInfo(window) == nullptr) return;
    QCoreApplication::sendPostedEvents(info->top, QEvent::UpdateRequest);
}

// ---- Properties ------------------------------------------------------------------------------

bool SetProp(Handle handle, std::string_view name, std::intptr_t value) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return false;
    info->properties[std::string(name)] = value;
    return true;
}

std::intptr_t GetProp(Handle handle, std::string_view name) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return 0;
    const auto found = info->properties.find(name);
    // A stored 0 cannot be told apart from a missing property.
    return found == info->properties.end() ? 0 : found->second;
}

std::intptr_t RemoveProp(Handle handle, std::string_view name) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return 0;
    const auto found = info->properties.find(name);
    if (found == info->properties.end()) return 0;
    const std::intptr_t value = found->second;
    info->properties.erase(found);
    return value;
}

std::int32_t GetControlId(Handle control) {
    HandleInfo* info = Info(control);
    // An unknown handle reads as id 0.
    return info == nullptr ? 0 : info->id;
}

void SetControlId(Handle control, std::int32_t id) {
    if (HandleInfo* info = Info(control)) info->id = id;
}

}  // namespace platform
