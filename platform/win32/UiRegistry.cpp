// The handle registry: live handles and their records, the walks over parents and children,
// the top-level windows in creation order, and the handles the tests reach the windows by.
#include <algorithm>
#include <unordered_map>

#include "platform/win32/UiInternal.h"

namespace platform {
namespace win32 {
namespace {

// The record of every registered handle, keyed by handle; the function-local static is built on
// the first call.
std::unordered_map<Handle, HandleInfo>& Registry() {
    static std::unordered_map<Handle, HandleInfo> registry;
    return registry;
}

// The creation counter, starting at 1. Each Register call takes the next value, so orders are
// unique and rise with creation, and ByOrder sorts on them.
std::uint64_t gNextOrder = 1;

// Top-level windows or the others, in the order of their creation.
std::vector<std::pair<std::uint64_t, Handle>> ByOrder(bool top) {
    // Collects (order, handle) pairs. Because orders are unique, sorting the pairs sorts by
    // creation alone: records with orders 3, 1 and 2 come out as 1, 2, 3.
    std::vector<std::pair<std::uint64_t, Handle>> found;
    for (const auto& [handle, info] : Registry()) {
        if ((info.kind == HandleKind::Top) == top) {
            found.emplace_back(info.order, handle);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// operator[] creates the entry or overwrites it, so registering a handle again replaces its record
// and gives it a new, later order. The parent is read from the system only for WS_CHILD windows;
// other windows keep the parent in the given info.
void Register(HWND hwnd, const HandleInfo& info) {
    HandleInfo& entry = Registry()[HandleOf(hwnd)];
    entry = info;
    entry.order = gNextOrder++;
    if ((::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0)
        entry.parent = HandleOf(::GetParent(hwnd));
}

// Besides the handle itself, this sweeps the records that ControlDestroyed kept as gone under this
// parent.
void Unregister(Handle handle) {
    Registry().erase(handle);
    std::erase_if(Registry(), [handle](const auto& entry) {
        return entry.second.gone && entry.second.parent == handle;
    });
}

// While the parent's record is marked destroying, the control's record is kept and marked gone, so
// Info still returns it until the parent's Unregister removes it. Otherwise the record is erased
// at once; an unknown handle is ignored.
void ControlDestroyed(Handle control) {
    const auto found = Registry().find(control);
    if (found == Registry().end()) return;
    const auto parent = Registry().find(found->second.parent);
    if (parent != Registry().end() && parent->second.destroying) {
        found->second.gone = true;
    } else {
        Registry().erase(found);
    }
}

// Handle 0 never has a record. A record that is not marked gone but whose window no longer exists
// is erased here, so stale handles drop out lazily on lookup. Gone records are returned without
// the window check.
HandleInfo* Info(Handle handle) {
    if (handle == 0) return nullptr;
    const auto found = Registry().find(handle);
    if (found == Registry().end()) return nullptr;
    if (!found->second.gone && !::IsWindow(Hwnd(handle))) {
        Registry().erase(found);
        return nullptr;
    }
    return &found->second;
}

HandleInfo* TopInfo(Handle handle) {
    HandleInfo* info = Info(handle);
    return (info != nullptr && info->kind == HandleKind::Top) ? info : nullptr;
}

// Walks up the system parents until a registered top-level record is found. The walk stops after
// the first window without WS_CHILD, because GetParent of such a window gives its owner rather
// than a container. Returns 0 when nothing is found.
Handle TopHandleOf(Handle handle) {
    for (HWND hwnd = Hwnd(handle); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        if (TopInfo(HandleOf(hwnd)) != nullptr) return HandleOf(hwnd);
        if ((::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return 0;
}

}  // namespace win32

uicommon::HandleRecord* uicommon::Record(Handle handle) { return win32::Info(handle); }

using namespace win32;

// Top-level windows report no parent. A child whose parent has no live record also gives 0.
Handle GetParent(Handle handle) {
    HandleInfo* info = Info(handle);
    if (info == nullptr || info->kind == HandleKind::Top) return 0;
    const Handle parent = info->parent;
    return Info(parent) != nullptr ? parent : 0;
}

bool IsChild(Handle parent, Handle child) {
    if (Info(parent) == nullptr || Info(child) == nullptr) return false;
    // The system IsChild is true for a descendant at any depth, not only for direct children.
    return ::IsChild(Hwnd(parent), Hwnd(child)) != FALSE;
}

std::vector<Handle> ChildWindows(Handle parent) {
    std::vector<Handle> result;
    if (Info(parent) == nullptr) return result;
    // ByOrder returns a copy, so the erasures Info may make inside the loop leave the walk intact.
    // Descendants at any depth are listed in creation order.
    for (const auto& [order, handle] : ByOrder(false)) {
        if (::IsChild(Hwnd(parent), Hwnd(handle)) && Info(handle) != nullptr) {
            result.push_back(handle);
        }
    }
    return result;
}

std::vector<Handle> TopLevelWindows() {
    std::vector<Handle> result;
    for (const auto& [order, handle] : ByOrder(true)) {
        if (Info(handle) != nullptr) result.push_back(handle);
    }
    return result;
}

// ---- Test access -----------------------------------------------------------------------------

void* TopLevelQWindow(Handle handle) {
    // Gives the top-level window only when it is registered and visible; otherwise it returns
    // null.
    HandleInfo* info = TopInfo(TopHandleOf(handle));
    if (info == nullptr || !::IsWindowVisible(Hwnd(TopHandleOf(handle)))) return nullptr;
    return Hwnd(TopHandleOf(handle));
}

void* HandleWidget(Handle handle) { return Info(handle) == nullptr ? nullptr : Hwnd(handle); }

// Like TopLevelQWindow, but without the visibility check.
void* TopLevelWidget(Handle handle) {
    const Handle top = TopHandleOf(handle);
    return TopInfo(top) == nullptr ? nullptr : Hwnd(top);
}

}  // namespace platform
