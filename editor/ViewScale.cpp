// The view's mapping between view pixels and map pixels at every scale.
#include "editor/ViewScale.h"

#include "editor/EditorState.h"
#include "editor/MapDocument.h"
#include "gui/Window.h"

namespace editor {

// With ZoomLevel -3 this gives k = 8 map pixels per view pixel; at zoom 0 or above it is 1, so
// callers may multiply by it without checking the zoom.
std::int64_t Reduction() { return View.ZoomLevel < 0 ? std::int64_t{1} << -View.ZoomLevel : 1; }

std::int64_t Enlargement() { return View.ZoomLevel > 0 ? std::int64_t{1} << View.ZoomLevel : 1; }

// Reduced, the scroll is first snapped down to its block: scroll 13, k 4, v 2 gives (3 + 2) * 4 =
// 20; FloorDiv keeps a negative scroll on the block below it.
std::int64_t MapFromView(std::int64_t v, std::int32_t scroll) {
    if (View.ZoomLevel == 0) return scroll + v;
    if (View.ZoomLevel > 0) return scroll + FloorDiv(v, Enlargement());
    const std::int64_t k = Reduction();
    return (FloorDiv(scroll, k) + v) * k;
}

// Reduced, the view pixel is the block of m minus the block of scroll: m 21, scroll 13, k 4 lands
// on 5 - 3 = 2, the inverse of MapFromView.
std::int64_t ViewFirst(std::int64_t m, std::int32_t scroll) {
    if (View.ZoomLevel == 0) return m - scroll;
    if (View.ZoomLevel > 0) return (m - scroll) * Enlargement();
    const std::int64_t k = Reduction();
    return FloorDiv(m, k) - FloorDiv(scroll, k);
}

// Enlarged, one map pixel covers Enlargement() view pixels (4:1 with m - scroll 3 gives 12 to 15);
// otherwise first and last are the same pixel.
std::int64_t ViewLast(std::int64_t m, std::int32_t scroll) {
    return ViewFirst(m, scroll) + Enlargement() - 1;
}

std::int64_t MapSpan(std::int64_t d) {
    return View.ZoomLevel > 0 ? FloorDiv(d, Enlargement()) : d * Reduction();
}

std::int32_t ViewX(std::int64_t m) { return Wrap32(ViewFirst(m, View.ScrollX)); }

std::int32_t ViewY(std::int64_t m) { return Wrap32(ViewFirst(m, View.ScrollY)); }

void LocateMouse() {
    SampleMouse();
    PlaceMouseOnMap();
}

void SampleMouse() {
    View.MouseX = gui::WindowMouseX(kMainWindow);
    View.MouseY = gui::WindowMouseY(kMainWindow);
}

void PlaceMouseOnMap() {
    View.MouseMapX = Wrap32(MapFromView(View.MouseX - kViewLeft, View.ScrollX));
    View.MouseMapY = Wrap32(MapFromView(View.MouseY - kViewTop, View.ScrollY));
    // Division truncates toward zero, so the clamps below catch negative map pixels as well as
    // fields past the map's last.
    View.HoverFieldX = View.MouseMapX / Document.FieldWidth;
    View.HoverFieldY = View.MouseMapY / Document.FieldHeight;
    if (View.HoverFieldX < 0) View.HoverFieldX = 0;
    if (View.HoverFieldY < 0) View.HoverFieldY = 0;
    if (View.HoverFieldX > Document.LastFieldX) View.HoverFieldX = Document.LastFieldX;
    if (View.HoverFieldY > Document.LastFieldY) View.HoverFieldY = Document.LastFieldY;
}

std::int32_t MouseInView() {
    const std::int32_t mx = View.MouseX - kViewLeft;
    const std::int32_t my = View.MouseY - kViewTop;
    return mx >= 0 && my >= 0 && mx < kViewSize && my < kViewSize ? 1 : 0;
}

}  // namespace editor
