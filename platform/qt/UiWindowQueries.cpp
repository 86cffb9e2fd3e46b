// Window queries and changes on any handle: geometry, text, activation and focus,
// visibility and input. The style query is shared (UiCommon.cpp).
#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "platform/UiControls.h"
#include "platform/qt/UiInternal.h"

namespace platform {

using namespace qtui;

// Top-level windows measure their frame geometry, which includes the window system's frame. Other
// handles measure their widget's global origin and size. The right and bottom edges are exclusive:
// a widget at (10, 20) of size 100x50 gives {10, 20, 110, 70}.
bool GetWindowRect(Handle handle, Rect* rect) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return false;
    QRect r;
    if (info->kind == HandleKind::Top) {
        r = info->top->frameGeometry();
    } else {
        r = QRect(info->widget->mapToGlobal(QPoint(0, 0)), info->widget->size());
    }
    *rect = Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
}

// For a top-level handle the widget is the client area (see CreateTopWindow), so the size leaves
// out the frame and the menu bar.
bool GetClientSize(Handle handle, std::int32_t* width, std::int32_t* height) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return false;
    *width = info->widget->width();
    *height = info->widget->height();
    return true;
}

// Converts in place, relative to the same widget that GetClientSize measures.
bool ScreenToClient(Handle handle, std::int32_t* x, std::int32_t* y) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return false;
    const QPoint p = info->widget->mapFromGlobal(QPoint(*x, *y));
    *x = p.x();
    *y = p.y();
    return true;
}

void GetCursorPos(std::int32_t* x, std::int32_t* y) {
    // Makes sure the application exists before the toolkit's cursor is asked.
    UiInit();
    const QPoint p = QCursor::pos();
    *x = p.x();
    *y = p.y();
}

bool SetWindowText(Handle handle, std::string_view text) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return false;
    if (info->kind == HandleKind::Top) {
        info->top->setWindowTitle(ToQString(text));
        return true;
    }
    return SetControlText(handle, text);
}

std::string GetWindowText(Handle handle) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return {};
    if (info->kind == HandleKind::Top) return FromQString(info->top->windowTitle());
    return ControlText(handle);
}

Handle GetActiveWindow() {
    for (Handle handle : TopHandles()) {
        HandleInfo* info = Info(handle);
        if (info != nullptr && info->top->isActiveWindow()) return handle;
    }
    // None of the registered top-level windows is active, for example when another program's
    // window has the focus.
    return 0;
}

Handle GetForegroundWindow() { return GetActiveWindow(); }

Handle GetFocus() {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? 0 : HandleOfWidget(focus);
}

// The previous focus is returned even when the handle is unknown and nothing changes.
Handle SetFocus(Handle handle) {
    const Handle previous = GetFocus();
    HandleInfo* info = Info(handle);
    if (info == nullptr) return previous;
    // A top-level window is activated first, so that the focus given to its client area takes
    // effect in an active window.
    if (info->kind == HandleKind::Top) info->top->activateWindow();
    info->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

bool IsWindowVisible(Handle handle) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return false;
    return info->kind == HandleKind::Top ? info->top->isVisible() : info->widget->isVisible();
}

bool IsWindowEnabled(Handle handle) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return false;
    // Top-level windows keep their own input flag instead of disabling the widget tree (see
    // EnableWindow).
    if (info->kind == HandleKind::Top) return info->inputEnabled;
    // The attribute is set only by disabling this widget itself, so a control inside a disabled
    // parent still counts as enabled.
    return !info->widget->testAttribute(Qt::WA_ForceDisabled);
}

bool EnableWindow(Handle handle, bool enable) {
    HandleInfo* info = Info(handle);
    if (info == nullptr) return false;
    // Read before the change, because the return value is the earlier disabled state.
    const bool wasDisabled = !IsWindowEnabled(handle);
    if (info->kind == HandleKind::Top) {
        // Input is refused in the pump; the controls keep their look.
        info->inputEnabled = enable;
    } else {
        info->widget->setEnabled(enable);
    }
    return wasDisabled;
}

}  // namespace platform
