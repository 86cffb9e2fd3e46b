// The "Rechteck" tool's drag.
#include "editor/RectangleTool.h"

#include "editor/EditorState.h"
#include "editor/RandomBrush.h"
#include "editor/Selection.h"
#include "editor/ViewScale.h"
#include "gui/Gadget.h"
#include "gui/Window.h"

namespace editor {
namespace {

void Span() {
    Tools.Spanned = ClampedRect(Tools.AnchorX, Tools.AnchorY, View.HoverFieldX, View.HoverFieldY);
}

// Spans once more first, so the rectangle ends at the field under the mouse now; Spanning is
// cleared before the fill, which uses the brush bar's current state.
void Finish() {
    Span();
    Tools.Spanning = false;
    FillWithBrush(Tools.Spanned, gui::GadgetGetState(kBrushBar));
}

}  // namespace

// True when the event belongs to the rectangle drag, false to leave it to other handlers.
bool RectangleMouse(std::int32_t event) {
    switch (event) {
        case gui::EVENT_LEFT_DOWN:
            if (Tools.Current != Tool::Rectangle || MouseInView() == 0) return false;
            // An Alt press is passed on unhandled.
            if ((gui::WindowEventModifiers() & gui::KEY_ALT) != 0) return false;
            // The press is still taken, but no drag starts.
            if (MapLastX() < 0 || MapLastY() < 0) return true;  // no fields to span
            Tools.Spanning = true;
            Tools.AnchorX = View.HoverFieldX;
            Tools.AnchorY = View.HoverFieldY;
            Span();
            return true;
        case gui::EVENT_MOUSE_MOVE:
            if (!Tools.Spanning) return false;
            // A release outside the window reaches nobody; the next move tells.
            if ((gui::WindowEventParam1() & gui::MOUSE_LEFT_HELD) == 0) {
                Finish();
            } else {
                Span();
            }
            return true;
        case gui::EVENT_LEFT_UP:
            if (!Tools.Spanning) return false;
            Finish();
            return true;
        default:
            return false;
    }
}

// Drops a drag without filling; true only if one was running.
bool CancelRectangle() {
    if (!Tools.Spanning) return false;
    Tools.Spanning = false;
    return true;
}

}  // namespace editor
