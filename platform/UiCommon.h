// What both window system backends do alike, written once: the part of a handle's record that
// the shared operations read (each backend's record extends it), and the double-click rule.
// The shared operations of Ui.h themselves (procedure chaining and sending, the handle and
// style queries, which window uses which shortcut table) are defined on top of Record() in
// UiCommon.cpp and ShortcutTables.cpp. Seen by the backends only; it names no toolkit or system
// header.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/Ui.h"

namespace platform::uicommon {

enum class HandleKind { Top, Control, StatusBar };

struct HandleRecord {
    HandleKind kind = HandleKind::Control;
    WindowProc proc = nullptr;  // the program's procedure
    std::uint32_t style = 0;    // as the program asked for it
    Handle shortcuts = 0;       // top-level windows: the table their keys are matched against
};

// Brought by each backend: the record of a live handle, or nullptr.
HandleRecord* Record(Handle handle);

// A button press as the double-click rule sees it. `Time` is the backend's clock in
// milliseconds, an unsigned type whose differences wrap as that clock does.
template <typename Time>
struct ButtonPress {
    Handle window = 0;         // the window, control or menu bar it went to
    std::uint32_t button = 0;  // tells the buttons apart, in the backend's own numbers
    Time time = 0;
    std::int32_t x = 0;  // on the screen
    std::int32_t y = 0;
};

// The double-click rule: a press of the same button on the same window as the press before it,
// within the double-click time and two pixels of it each way, is a double click; the press
// after a double click starts a new pair.
template <typename Time>
class DoubleClickRule {
public:
    // True when `press` makes a double click with the press before; it is remembered as the
    // first of a pair otherwise. A window that takes no double clicks gets none, but its press
    // still counts as the one before the next.
    bool Decide(const ButtonPress<Time>& press, Time doubleClickTime, bool takesDouble = true) {
        const bool isDouble = takesDouble && last_ && last_->window == press.window &&
                              last_->button == press.button &&
                              static_cast<Time>(press.time - last_->time) < doubleClickTime &&
                              std::abs(press.x - last_->x) <= 2 &&
                              std::abs(press.y - last_->y) <= 2;
        if (isDouble) {
            last_.reset();
        } else {
            last_ = press;
        }
        return isDouble;
    }
    // The next press starts a new pair.
    void Forget() { last_.reset(); }
    // The same, when the press before went to `window`.
    void Forget(Handle window) {
        if (last_ && last_->window == window) last_.reset();
    }

private:
    std::optional<ButtonPress<Time>> last_;
};

}  // namespace platform::uicommon
