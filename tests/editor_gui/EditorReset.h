// The editor back to its state before start-up, for a fresh run in the same process.
#pragma once

namespace editor_testing {

// The program-wide records (with the view's, the palette's and the overview's caches), the
// history, the tile set's, the recovery copy's, the selection's and the random brush's state.
void ResetEditorState();

}  // namespace editor_testing
