// The editor's program-wide state.
#include "editor/EditorState.h"

namespace editor {

ViewState View;
RightDragState RightDrag;
EditorHandles Handles;
PaintState Painting;
NavigationState Navigation;
PaletteState Palette;
OverviewState Overview;
ViewCacheState ViewCaches;
ShownState Shown;

}  // namespace editor
