// The operations of Ui.h that both backends do alike: procedure chaining and sending, whether a
// handle names a (top-level) window, and the style query. Each backend brings DefWindowProc and
// the rest.
#include "platform/UiCommon.h"

namespace platform {

using namespace uicommon;

WindowProc SetWindowProc(Handle handle, WindowProc proc) {
    HandleRecord* record = Record(handle);
    if (record == nullptr) return nullptr;
    WindowProc previous = record->proc;
    record->proc = proc;
    return previous;
}

std::intptr_t CallWindowProc(WindowProc proc, Handle handle, std::uint32_t message,
                             std::uintptr_t wParam, std::intptr_t lParam) {
    if (proc == nullptr) return DefWindowProc(handle, message, wParam, lParam);
    return proc(handle, message, wParam, lParam);
}

std::intptr_t SendMessage(Handle handle, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    HandleRecord* record = Record(handle);
    if (record == nullptr) return 0;
    return CallWindowProc(record->proc, handle, message, wParam, lParam);
}

bool IsWindow(Handle handle) { return Record(handle) != nullptr; }

bool IsTopWindow(Handle handle) {
    const HandleRecord* record = Record(handle);
    return record != nullptr && record->kind == HandleKind::Top;
}

std::uint32_t GetWindowStyle(Handle handle) {
    HandleRecord* record = Record(handle);
    if (record == nullptr) return 0;
    std::uint32_t style = record->style & ~(WS_VISIBLE | WS_DISABLED);
    if (IsWindowVisible(handle)) style |= WS_VISIBLE;
    if (!IsWindowEnabled(handle)) style |= WS_DISABLED;
    return style;
}

}  // namespace platform
