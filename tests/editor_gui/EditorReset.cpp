// The editor back to its state before start-up.
#include "EditorReset.h"

#include "editor/EditorState.h"
#include "editor/History.h"
#include "editor/RandomBrush.h"
#include "editor/Recovery.h"
#include "editor/Selection.h"
#include "editor/TileSet.h"

namespace editor_testing {

// Gives each editor state object a freshly built value and runs each module's own reset function;
// the map document is not touched here, as the test fixture replaces it itself right after this
// call.
void ResetEditorState() {
    using namespace editor;
    View = ViewState{};
    RightDrag = RightDragState{};
    Handles = EditorHandles{};
    Painting = PaintState{};
    Navigation = NavigationState{};
    Palette = PaletteState{};
    Overview = OverviewState{};
    ViewCaches = ViewCacheState{};
    Shown = ShownState{};
    // These modules are reset through their own functions instead of by assigning a new value.
    ResetHistory();
    ResetTileSetState();
    ResetRecovery();
    ResetSelection();
    ResetRandomBrush();
}

}  // namespace editor_testing
