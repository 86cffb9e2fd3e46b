// The tools and the selection in the editor window.
#include "editor/SelectionInput.h"

#include <optional>
#include <string>
#include <utility>

#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/FieldClipboard.h"
#include "editor/RectangleTool.h"
#include "editor/Selection.h"
#include "editor/ViewScale.h"
#include "gui/Clipboard.h"
#include "gui/Gadget.h"
#include "gui/Menu.h"
#include "gui/StatusBar.h"
#include "gui/Window.h"
#include "runtime/RtString.h"

namespace editor {
namespace {

// Key codes for the shortcuts that AddToolShortcuts binds for good and that KeepSelectionState
// binds and unbinds as the edit and arrow keys turn on and off.
constexpr std::int32_t kEscapeKey = gui::KEYCODE_ESCAPE;
constexpr std::int32_t kLeftKey = gui::KEYCODE_LEFT;
constexpr std::int32_t kUpKey = gui::KEYCODE_UP;
constexpr std::int32_t kRightKey = gui::KEYCODE_RIGHT;
constexpr std::int32_t kDownKey = gui::KEYCODE_DOWN;
constexpr std::int32_t kDeleteKey = gui::KEYCODE_DELETE;

// Indexed by the Tool value cast to an integer, so the order must stay brush, select, rectangle.
// The brush's entry is never shown, because the status field is left empty for the brush.
constexpr const char* kToolNames[] = {"Pinsel", "Auswahl", "Rechteck"};

// The clipboard: the block in both forms.
void CopyToClipboard(const FieldBlock& block) {
    // The block goes in twice: once in the editor's own format, which pasting reads first, and
    // once as text. Setting ClipboardHasFields here enables Paste at once, without waiting for
    // NoteClipboard to see the change count move.
    gui::ClipboardPut(kFieldsFormat, EncodeFields(block), FieldsAsText(block));
    Selection.ClipboardHasFields = true;
}

// What the clipboard holds as fields: its own format first, else its text; with the reason
// (for the status bar) when it holds none.
std::optional<FieldBlock> FieldsFromClipboard(std::string* problem) {
    // The editor's own format wins whenever it decodes. The text is read only when it does not, so
    // a block copied here never goes through the text parser.
    if (auto own = DecodeFields(gui::ClipboardData(kFieldsFormat))) return own;
    // An empty optional from the limited read is taken to mean the text is longer than
    // kFieldTextLimit, and that is the reason reported.
    const std::optional<std::string> text = gui::ClipboardTextUpTo(kFieldTextLimit);
    if (!text) {
        *problem = FieldTextTooLarge();
        return std::nullopt;
    }
    return ParseFieldText(*text, problem);
}

// The brush bar's state is the tile number. It fills the fields that a cut or a delete empties,
// and the fields left behind when a moved block is put down.
std::int32_t Brush() { return gui::GadgetGetState(kBrushBar); }

bool TextFieldHasFocus() {
    // Walks the gadget numbers from the field-width field to the ball-count field, so every text
    // field must have a number in that range.
    for (std::int32_t gadget = kFieldWidthField; gadget <= kBallCountField; ++gadget) {
        if (gui::GadgetHasFocus(gadget)) return true;
    }
    return false;
}

std::string SizeText(const FieldRect& rect) {
    // The rectangle is inclusive at both ends: Left 2 and Right 5 give "4".
    return runtime::StringFromLong(rect.Right - rect.Left + 1) + " x " +
           runtime::StringFromLong(rect.Bottom - rect.Top + 1);
}

void ChooseTool(Tool tool) {
    // Choosing the tool already in use does nothing, so a floating block survives it. A real
    // switch first puts down a moved block, then ends any drag-selection and any rectangle in
    // progress.
    if (tool == Tools.Current) return;
    PutDownFloating();
    Selection.Selecting = false;
    CancelRectangle();
    Tools.Current = tool;
}

void CopyCommand(bool cut) {
    // A moved block is put back into the map first, because CopyFields reads the map and would
    // otherwise miss it. With an empty selection there is nothing to copy and no status is shown.
    PutDownFloating();
    if (Selection.Selected.Empty()) return;
    CopyToClipboard(CopyFields(Selection.Selected));
    if (cut) FillFields(Selection.Selected, Brush());
    ShowStatus(SizeText(Selection.Selected) + (cut ? " Felder ausgeschnitten" : " Felder kopiert"));
}

void PasteCommand() {
    std::string problem;
    auto block = FieldsFromClipboard(&problem);
    // The brush check replaces any parse message. An empty result lets the paste go on, while a
    // block holding a tile above the brush maximum is refused with its message.
    if (block) problem = TileBeyondBrush(*block, Painting.BrushMaximum);
    if (!problem.empty()) {
        ShowStatus(problem);
        return;
    }
    // Any block being moved is put down before the pasted one takes the floating slot at the
    // hovered field. It then follows the mouse until a click places it or Escape drops it.
    PutDownFloating();
    FloatPaste(std::move(*block), View.HoverFieldX, View.HoverFieldY);
    ShowStatus(runtime::Cp1252("Einfügen: ") + SizeText(FloatingRect()) +
               runtime::Cp1252(" Felder; ein Klick setzt sie, Escape verwirft sie"));
}

// An arrow key: lifts what is selected and moves it one field.
void Nudge(std::int32_t dx, std::int32_t dy) {
    // The second test is needed because Lift may leave nothing floating, for example with no
    // selection. In that case the arrow key does nothing.
    if (Selection.Floats == Floating::None) Lift();
    if (Selection.Floats == Floating::None) return;
    MoveFloatingTo(Selection.FloatX + dx, Selection.FloatY + dy);
}

void Escape() {
    // Escape undoes one thing per press. First a rectangle in progress, then a drag-selection
    // (which also clears the selection), then a floating block (dropped, not put down), and only
    // then the selection itself.
    if (CancelRectangle()) return;
    if (Selection.Selecting) {
        Selection.Selecting = false;
        Selection.Selected = FieldRect{};
    } else if (Selection.Floats != Floating::None) {
        DropFloating();
    } else {
        EndSelection();
    }
}

// Turning a key on binds it to the menu item. Turning it off removes the key's binding whatever
// item it had.
void SetKey(std::int32_t key, std::int32_t item, bool on) {
    if (on) {
        gui::WindowAddShortcut(kMainWindow, key, item);
    } else {
        gui::WindowRemoveShortcut(kMainWindow, key);
    }
}

void ShowCanAct(std::int32_t* shown, bool canAct, std::initializer_list<std::int32_t> items) {
    // *shown caches what the menu last got, as 1 or 0. Any other starting value forces the first
    // call to update the menu, and later calls touch the menu only on a change.
    if (*shown == (canAct ? 1 : 0)) return;
    *shown = canAct ? 1 : 0;
    for (const std::int32_t item : items) gui::MenuEnableItem(kMainMenu, item, canAct);
}

}  // namespace

void AddEditItems() {
    using runtime::Cp1252;
    // Only the Strg shortcuts shown in the item texts are bound separately, in KeepSelectionState,
    // so they can be taken away while a text field has the keys.
    gui::MenuSeparator();
    gui::MenuItem(kItemCut, "Ausschneiden\tStrg+X");
    gui::MenuItem(kItemCopy, "Kopieren\tStrg+C");
    gui::MenuItem(kItemPaste, Cp1252("Einfügen\tStrg+V"));
    gui::MenuItem(kItemDelete, Cp1252("Löschen\tEntf"));
    gui::MenuSeparator();
    gui::MenuItem(kItemSelectAll, Cp1252("Alles auswählen\tStrg+A"));
    gui::MenuSeparator();
    gui::MenuItem(kItemMirrorHorizontal, "Horizontal spiegeln");
    gui::MenuItem(kItemMirrorVertical, "Vertikal spiegeln");
}

void BuildToolMenu() {
    gui::MenuTitle("Werkzeuge");
    gui::MenuItem(kItemToolBrush, "Pinsel\tStrg+1");
    gui::MenuItem(kItemToolSelect, "Auswahl\tStrg+2");
    gui::MenuItem(kItemToolRectangle, "Rechteck\tStrg+3");
}

void AddToolShortcuts() {
    // These four stay bound for the window's whole life, unlike the edit and arrow keys.
    // NoteClipboard then reads the clipboard's state once at the start.
    const std::pair<std::int32_t, std::int32_t> shortcuts[] = {
        {gui::KEY_CONTROL | '1', kItemToolBrush},
        {gui::KEY_CONTROL | '2', kItemToolSelect},
        {gui::KEY_CONTROL | '3', kItemToolRectangle},
        {kEscapeKey, kItemEscape},
    };
    for (const auto& [key, item] : shortcuts) gui::WindowAddShortcut(kMainWindow, key, item);
    NoteClipboard();
}

bool SelectionCommand(std::int32_t item) {
    // Returns true for the items handled here and false so that the caller handles any other item.
    switch (item) {
        case kItemCut:
        case kItemCopy:
            CopyCommand(item == kItemCut);
            return true;
        case kItemPaste:
            PasteCommand();
            return true;
        case kItemDelete:
            // Delete fills the selection with the brush tile after putting down a moved block.
            // With nothing selected, the fill gets an empty rectangle.
            PutDownFloating();
            FillFields(Selection.Selected, Brush());
            return true;
        case kItemSelectAll:
            SelectAll();
            return true;
        case kItemMirrorHorizontal:
        case kItemMirrorVertical:
            MirrorFields(item == kItemMirrorHorizontal);
            return true;
        case kItemToolBrush:
        case kItemToolSelect:
        case kItemToolRectangle:
            // The three tool items must be consecutive and in the Tool enum's order, so that the
            // offset from kItemToolBrush is the tool.
            ChooseTool(static_cast<Tool>(item - kItemToolBrush));
            return true;
        case kItemLeft:
            Nudge(-1, 0);
            return true;
        case kItemRight:
            Nudge(1, 0);
            return true;
        case kItemUp:
            Nudge(0, -1);
            return true;
        case kItemDown:
            Nudge(0, 1);
            return true;
        case kItemEscape:
            Escape();
            return true;
        default:
            return false;
    }
}

void PutDownFloating() {
    // Only a moved block is written back into the map. A pasted block that still floats stays
    // floating, and is placed only by a click.
    if (Selection.Floats == Floating::Move) PutDown(Brush());
    Selection.Selecting = false;
    CancelRectangle();
}

void DropFloatingFields() {
    // Unlike PutDownFloating, this discards the floating block rather than writing it into the
    // map.
    DropFloating();
    Selection.Selecting = false;
    CancelRectangle();
}

bool SelectionMouse(std::int32_t event) {
    // The hovered field, as the view last worked it out, serves every branch below. The result
    // tells the caller whether the selection took the event.
    const std::int32_t x = View.HoverFieldX;
    const std::int32_t y = View.HoverFieldY;
    switch (event) {
        case gui::EVENT_GADGET: {
            // Back to a text field: its keys are its own again.
            const std::int32_t gadget = gui::WindowEventGadget();
            const std::int32_t type = gui::WindowEventType();
            if (gadget >= kFieldWidthField && gadget <= kBallCountField &&
                (type == gui::EVENT_TYPE_FOCUS || type == gui::EVENT_TYPE_CHANGE)) {
                // Focus or typing in a text field hands Strg+X/C/V/A, Delete and the arrows back
                // to it, in KeepSelectionState. The event is still passed on.
                Selection.ViewClicked = false;
            }
            return false;
        }
        case gui::EVENT_LEFT_DOWN:
            if (MouseInView() == 0) return false;
            // A click in the map view takes those keys back for the map.
            Selection.ViewClicked = true;
            // A pasted block is placed by a left click with any tool.
            if (Selection.Floats == Floating::Paste) {
                PlaceFloating();
                return true;
            }
            // Other tools get the click, since false passes it on.
            if (Tools.Current != Tool::Select) return false;
            if (Selection.Floats == Floating::Move) {
                // The grab offset keeps the block under the mouse where it was seized. For
                // example, FloatX 10 and a click at x 13 give GrabX 3.
                if (FloatingRect().Holds(x, y)) {
                    Selection.Dragging = true;
                    Selection.GrabX = x - Selection.FloatX;
                    Selection.GrabY = y - Selection.FloatY;
                } else {
                    PutDown(Brush());  // a click outside puts them down
                }
                return true;
            }
            if (Selection.Selected.Holds(x, y)) {
                // Lift sets FloatX/FloatY, so the grab offset is worked out only after it.
                Lift();
                Selection.Dragging = true;
                Selection.GrabX = x - Selection.FloatX;
                Selection.GrabY = y - Selection.FloatY;
                return true;
            }
            Selection.Selecting = true;
            Selection.LeftPressField = false;
            Selection.AnchorX = x;
            Selection.AnchorY = y;
            // A new selection starts as the single clicked field, clamped to the map.
            Selection.Selected = ClampedRect(x, y, x, y);
            return true;
        case gui::EVENT_MOUSE_MOVE: {
            // The held flag in the event's first parameter catches a button released outside the
            // window, where no left-up event arrives.
            const bool held = (gui::WindowEventParam1() & gui::MOUSE_LEFT_HELD) != 0;
            if (Selection.Floats == Floating::Paste) {
                MoveFloatingTo(x, y);
            } else if (Selection.Dragging) {
                if (held) {
                    MoveFloatingTo(x - Selection.GrabX, y - Selection.GrabY);
                } else {
                    Selection.Dragging = false;  // released outside the window
                }
            } else if (Selection.Selecting) {
                Selection.Selected = ClampedRect(Selection.AnchorX, Selection.AnchorY, x, y);
                if (x != Selection.AnchorX || y != Selection.AnchorY)
                    Selection.LeftPressField = true;
                // A release missed outside the window ends the selection as a left-up would,
                // through this same function.
                if (!held) SelectionMouse(gui::EVENT_LEFT_UP);
            }
            // Moves are taken while anything floats or the select tool is in use, so other tools
            // do not react to them.
            return Selection.Floats != Floating::None || Tools.Current == Tool::Select;
        }
        case gui::EVENT_LEFT_UP:
            if (Selection.Dragging) {
                Selection.Dragging = false;
            } else if (Selection.Selecting) {
                Selection.Selecting = false;
                // A click that never left its field ends the selection.
                if (!Selection.LeftPressField) Selection.Selected = FieldRect{};
            }
            return Selection.Floats != Floating::None || Tools.Current == Tool::Select;
        default:
            return false;
    }
}

// Brings the GUI into line with the selection state. Each group of keys, the tool check and each
// menu group is sent to the GUI only when its value differs from the one recorded in Selection.
void KeepSelectionState() {
    // The map may have become smaller.
    if (!Selection.Selected.Empty()) {
        const FieldRect& s = Selection.Selected;
        Selection.Selected = ClampedRect(s.Left, s.Top, s.Right, s.Bottom);
        if (s.Left > MapLastX() || s.Top > MapLastY()) Selection.Selected = FieldRect{};
    }
    const bool active = !Selection.Selected.Empty() || Selection.Floats != Floating::None;
    // A text field keeps its own keys for its text, until the map view is clicked.
    const bool editKeys = Selection.ViewClicked || !TextFieldHasFocus();
    if (editKeys != Selection.EditKeys) {
        Selection.EditKeys = editKeys;
        SetKey(gui::KEY_CONTROL | 'X', kItemCut, editKeys);
        SetKey(gui::KEY_CONTROL | 'C', kItemCopy, editKeys);
        SetKey(gui::KEY_CONTROL | 'V', kItemPaste, editKeys);
        SetKey(gui::KEY_CONTROL | 'A', kItemSelectAll, editKeys);
        SetKey(kDeleteKey, kItemDelete, editKeys);
    }
    // The arrow keys are bound only while something is selected or floating, and the map has the
    // keys.
    const bool arrowKeys = active && editKeys;
    if (arrowKeys != Selection.ArrowKeys) {
        Selection.ArrowKeys = arrowKeys;
        SetKey(kLeftKey, kItemLeft, arrowKeys);
        SetKey(kRightKey, kItemRight, arrowKeys);
        SetKey(kUpKey, kItemUp, arrowKeys);
        SetKey(kDownKey, kItemDown, arrowKeys);
    }
    const auto tool = static_cast<std::int32_t>(Tools.Current);
    if (Selection.ShownTool != tool) {
        Selection.ShownTool = tool;
        // The radio group spans the three tool items, so the checked item is kItemToolBrush plus
        // the tool's index.
        gui::MenuCheckRadioItem(kMainMenu, kItemToolBrush, kItemToolRectangle,
                                kItemToolBrush + tool);
        // The brush, as at the start, leaves the field empty.
        gui::StatusBarText(kStatusBar, kToolField,
                           Tools.Current == Tool::Brush ? "" : kToolNames[tool]);
    }
    // Cut, copy and delete need a selection or a moved block. A pasted block does not enable them,
    // but it does enable mirroring.
    ShowCanAct(&Selection.ShownCanCopy,
               !Selection.Selected.Empty() || Selection.Floats == Floating::Move,
               {kItemCut, kItemCopy, kItemDelete});
    ShowCanAct(&Selection.ShownCanMirror, active, {kItemMirrorHorizontal, kItemMirrorVertical});
    NoteClipboard();
    ShowCanAct(&Selection.ShownCanPaste, Selection.ClipboardHasFields, {kItemPaste});
}

void NoteClipboard() {
    // The clipboard's contents are looked at only when its change count has moved. Any text at all
    // counts as pasteable here; whether it parses is found out on paste.
    const std::int64_t changes = gui::ClipboardChangeCount();
    if (changes == Selection.ClipboardSeen) return;
    Selection.ClipboardSeen = changes;
    Selection.ClipboardHasFields =
        !gui::ClipboardData(kFieldsFormat).empty() || gui::ClipboardHasText();
}

}  // namespace editor
