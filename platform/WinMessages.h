// Message numbers, notification codes, key codes and style bits of the window system the
// runtime was written for. The program sees these numbers as event codes, so the platform
// layer speaks them too; each is defined here once.
#pragma once

#include <cstdint>

namespace platform {

// Window messages.
inline constexpr std::uint32_t WM_NULL = 0;
// A window hears WM_DESTROY while it is being destroyed; its controls' own procedures get
// WM_NCDESTROY as their last message.
inline constexpr std::uint32_t WM_DESTROY = 2;
// WM_MOVE and WM_SIZE carry the client area's position or size as two 16-bit halves of lParam,
// read back with SignedLoWord and SignedHiWord.
inline constexpr std::uint32_t WM_MOVE = 3;
// WM_SIZE's wParam is one of the SIZE_ values below.
inline constexpr std::uint32_t WM_SIZE = 5;
inline constexpr std::uint32_t WM_ACTIVATE = 6;
inline constexpr std::uint32_t WM_SETFOCUS = 7;
inline constexpr std::uint32_t WM_KILLFOCUS = 8;
inline constexpr std::uint32_t WM_PAINT = 15;
inline constexpr std::uint32_t WM_CLOSE = 16;
inline constexpr std::uint32_t WM_ERASEBKGND = 20;
inline constexpr std::uint32_t WM_NOTIFY = 78;
inline constexpr std::uint32_t WM_NCDESTROY = 130;
// The WM_NC mouse messages come for the frame, caption and menu bar rather than the client area;
// their wParam is a hit-test code such as HTMENU.
inline constexpr std::uint32_t WM_NCMOUSEMOVE = 160;
inline constexpr std::uint32_t WM_NCLBUTTONDOWN = 161;
inline constexpr std::uint32_t WM_NCLBUTTONUP = 162;
inline constexpr std::uint32_t WM_NCLBUTTONDBLCLK = 163;
inline constexpr std::uint32_t WM_NCRBUTTONDOWN = 164;
inline constexpr std::uint32_t WM_NCRBUTTONUP = 165;
inline constexpr std::uint32_t WM_NCRBUTTONDBLCLK = 166;
inline constexpr std::uint32_t WM_NCMBUTTONDOWN = 167;
inline constexpr std::uint32_t WM_NCMBUTTONUP = 168;
inline constexpr std::uint32_t WM_NCMBUTTONDBLCLK = 169;
// WM_KEYDOWN and WM_KEYUP carry a VK_ code in wParam; WM_CHAR carries the character the key
// produced.
inline constexpr std::uint32_t WM_KEYDOWN = 256;
inline constexpr std::uint32_t WM_KEYUP = 257;
inline constexpr std::uint32_t WM_CHAR = 258;
// The WM_SYS key messages come while Alt (VK_MENU) is held or for F10, so a shortcut with FALT
// arrives here rather than as WM_KEYDOWN.
inline constexpr std::uint32_t WM_SYSKEYDOWN = 260;
inline constexpr std::uint32_t WM_SYSKEYUP = 261;
inline constexpr std::uint32_t WM_SYSCHAR = 262;
// WM_COMMAND's wParam packs the id in its low word and the notification code in its high word; a
// menu item's code is 0, the same as BN_CLICKED, so the control handle in lParam tells the two
// apart.
inline constexpr std::uint32_t WM_COMMAND = 273;
inline constexpr std::uint32_t WM_SYSCOMMAND = 274;
// Horizontal track bars send WM_HSCROLL and TBS_VERT ones WM_VSCROLL, with a TB_ code in the low
// word of wParam.
inline constexpr std::uint32_t WM_HSCROLL = 276;
inline constexpr std::uint32_t WM_VSCROLL = 277;
// The WM_CTLCOLOR messages go to the parent before a control paints so that it can choose the
// control's colours.
inline constexpr std::uint32_t WM_CTLCOLOREDIT = 307;
inline constexpr std::uint32_t WM_CTLCOLORLISTBOX = 308;
inline constexpr std::uint32_t WM_CTLCOLORBTN = 309;
inline constexpr std::uint32_t WM_CTLCOLORSTATIC = 312;
// Mouse messages carry MK_ flags in wParam and the cursor's client position in lParam as signed
// 16-bit halves, so a position left of or above the client area is negative.
inline constexpr std::uint32_t WM_MOUSEMOVE = 512;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 513;
inline constexpr std::uint32_t WM_LBUTTONUP = 514;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 515;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 516;
inline constexpr std::uint32_t WM_RBUTTONUP = 517;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 518;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 519;
inline constexpr std::uint32_t WM_MBUTTONUP = 520;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 521;
// The wheel distance is the signed high word of wParam, usually 120 per notch, positive away from
// the user.
inline constexpr std::uint32_t WM_MOUSEWHEEL = 522;
// For the WM_XBUTTON messages, the high word of wParam tells which extra button (1 or 2) changed.
inline constexpr std::uint32_t WM_XBUTTONDOWN = 523;
inline constexpr std::uint32_t WM_XBUTTONUP = 524;
inline constexpr std::uint32_t WM_XBUTTONDBLCLK = 525;
inline constexpr std::uint32_t WM_MOUSEHWHEEL = 526;
// The first number the window system leaves to programs for messages of their own.
inline constexpr std::uint32_t WM_APP = 0x8000;

// Parameters of some messages.
inline constexpr std::uintptr_t WA_INACTIVE = 0;
// WM_ACTIVATE's state is LoWord(wParam); any value other than WA_INACTIVE means the window became
// active.
inline constexpr std::uintptr_t WA_ACTIVE = 1;
inline constexpr std::uintptr_t SIZE_RESTORED = 0;
inline constexpr std::uintptr_t SIZE_MINIMIZED = 1;
inline constexpr std::uintptr_t SIZE_MAXIMIZED = 2;
// The system uses the low four bits of WM_SYSCOMMAND's wParam, so compare (wParam & 0xFFF0) with
// SC_CLOSE.
inline constexpr std::uintptr_t SC_CLOSE = 0xF060;
// Hit-test codes found in the wParam of the WM_NC mouse messages.
inline constexpr std::uintptr_t HTCLIENT = 1;
inline constexpr std::uintptr_t HTMENU = 5;
// MK_ bits combine: the left button held with Shift gives 0x05.
inline constexpr std::uintptr_t MK_LBUTTON = 0x01;
inline constexpr std::uintptr_t MK_RBUTTON = 0x02;
inline constexpr std::uintptr_t MK_SHIFT = 0x04;
inline constexpr std::uintptr_t MK_CONTROL = 0x08;
inline constexpr std::uintptr_t MK_MBUTTON = 0x10;
inline constexpr std::uintptr_t MK_XBUTTON1 = 0x20;
inline constexpr std::uintptr_t MK_XBUTTON2 = 0x40;

// Control notifications (high half of a command's first parameter, or a scroll code).
inline constexpr std::uint32_t BN_CLICKED = 0;
// The EN_ codes arrive in HiWord of WM_COMMAND's wParam; EN_MAXTEXT does not follow the 0x100
// steps of the others.
inline constexpr std::uint32_t EN_SETFOCUS = 0x0100;
inline constexpr std::uint32_t EN_KILLFOCUS = 0x0200;
inline constexpr std::uint32_t EN_CHANGE = 0x0300;
inline constexpr std::uint32_t EN_UPDATE = 0x0400;
inline constexpr std::uint32_t EN_MAXTEXT = 0x0501;
// TB_THUMBTRACK comes while the thumb is dragged, TB_THUMBPOSITION when it is let go and
// TB_ENDTRACK after a step ends; TrackBarGetPos gives the position for any of them.
inline constexpr std::uint32_t TB_LINEUP = 0;
inline constexpr std::uint32_t TB_LINEDOWN = 1;
inline constexpr std::uint32_t TB_PAGEUP = 2;
inline constexpr std::uint32_t TB_PAGEDOWN = 3;
inline constexpr std::uint32_t TB_THUMBPOSITION = 4;
inline constexpr std::uint32_t TB_THUMBTRACK = 5;
inline constexpr std::uint32_t TB_TOP = 6;
inline constexpr std::uint32_t TB_BOTTOM = 7;
inline constexpr std::uint32_t TB_ENDTRACK = 8;

// Window styles.
inline constexpr std::uint32_t WS_POPUP = 0x80000000u;
inline constexpr std::uint32_t WS_CHILD = 0x40000000u;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000u;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000u;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000u;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000u;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000 = 0x00C00000), so a test for
// WS_BORDER is true for any captioned window; test (style & WS_CAPTION) == WS_CAPTION for a
// caption.
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
inline constexpr std::uint32_t WS_BORDER = 0x00800000u;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000u;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000u;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000u;
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX: the same bit
// means a box on a top-level window and a keyboard stop on a control.
inline constexpr std::uint32_t WS_GROUP = 0x00020000u;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000u;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000u;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000u;
// Extended styles go in the separate exStyle argument, so WS_EX_STATICEDGE having WS_GROUP's value
// causes no clash.
inline constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200u;
inline constexpr std::uint32_t WS_EX_STATICEDGE = 0x00020000u;

// Control styles.
inline constexpr std::uint32_t SS_CENTER = 0x1;
// Left alignment is 0, and the SS_ alignments are type values inside SS_TYPEMASK rather than bits:
// compare (style & SS_TYPEMASK) with SS_LEFTNOWORDWRAP (0xC), never test it with &.
inline constexpr std::uint32_t SS_RIGHT = 0x2;
inline constexpr std::uint32_t SS_TYPEMASK = 0x1F;
inline constexpr std::uint32_t SS_LEFTNOWORDWRAP = 0xC;
// SS_CENTERIMAGE centres a label's single line of text vertically.
inline constexpr std::uint32_t SS_CENTERIMAGE = 0x200;
// Button kinds are values inside BS_TYPEMASK: a group box's 0x7 & BS_AUTOCHECKBOX gives 0x3, so
// test (style & BS_TYPEMASK) == BS_AUTOCHECKBOX.
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
inline constexpr std::uint32_t BS_GROUPBOX = 0x7;
inline constexpr std::uint32_t BS_TYPEMASK = 0xF;
// BS_LEFTTEXT puts a check box's text to the left of its box.
inline constexpr std::uint32_t BS_LEFTTEXT = 0x20;
inline constexpr std::uint32_t ES_CENTER = 0x1;
inline constexpr std::uint32_t ES_RIGHT = 0x2;
// ES_UPPERCASE and ES_LOWERCASE convert letters as they are typed; ES_NUMBER lets only digits be
// typed.
inline constexpr std::uint32_t ES_UPPERCASE = 0x8;
inline constexpr std::uint32_t ES_LOWERCASE = 0x10;
inline constexpr std::uint32_t ES_PASSWORD = 0x20;
// Without ES_AUTOHSCROLL, typing stops at the field's right edge instead of scrolling the text.
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;
inline constexpr std::uint32_t ES_READONLY = 0x800;
inline constexpr std::uint32_t ES_NUMBER = 0x2000;
// TBS_TOP puts the ticks above a horizontal bar (left of a vertical one), TBS_BOTH on both sides,
// and TBS_NOTICKS shows none.
inline constexpr std::uint32_t TBS_AUTOTICKS = 0x1;
inline constexpr std::uint32_t TBS_VERT = 0x2;
inline constexpr std::uint32_t TBS_TOP = 0x4;
inline constexpr std::uint32_t TBS_BOTH = 0x8;
inline constexpr std::uint32_t TBS_NOTICKS = 0x10;

// Check box states.
inline constexpr std::int32_t BST_UNCHECKED = 0;
inline constexpr std::int32_t BST_CHECKED = 1;

// Shortcut entry flags.
inline constexpr std::uint8_t FVIRTKEY = 1;
// Shortcut flags share one byte: FVIRTKEY | FCONTROL = 9 is Ctrl with a key code; without FVIRTKEY
// the key is a character.
inline constexpr std::uint8_t FNOINVERT = 2;
inline constexpr std::uint8_t FSHIFT = 4;
inline constexpr std::uint8_t FCONTROL = 8;
inline constexpr std::uint8_t FALT = 16;

// Menu entry flags.
inline constexpr std::uint32_t MF_STRING = 0x0;
// MF_STRING, MF_ENABLED and MF_UNCHECKED are 0, so state & MF_ENABLED is always 0; an item is
// enabled when (state & MF_GRAYED) == 0.
inline constexpr std::uint32_t MF_ENABLED = 0x0;
inline constexpr std::uint32_t MF_GRAYED = 0x1;
inline constexpr std::uint32_t MF_UNCHECKED = 0x0;
inline constexpr std::uint32_t MF_CHECKED = 0x8;
// A radio-marked item's state reads MF_CHECKED | MFT_RADIOCHECK = 0x208.
inline constexpr std::uint32_t MFT_RADIOCHECK = 0x200;
// With MF_POPUP, AppendMenu's idOrDropDown carries the drop-down's handle rather than a command
// id.
inline constexpr std::uint32_t MF_POPUP = 0x10;
inline constexpr std::uint32_t MF_SEPARATOR = 0x800;

// Virtual key codes (letters and digits are their upper-case ASCII codes).
inline constexpr std::uint32_t VK_BACK = 0x08;
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_CLEAR = 0x0C;
inline constexpr std::uint32_t VK_RETURN = 0x0D;
inline constexpr std::uint32_t VK_SHIFT = 0x10;
inline constexpr std::uint32_t VK_CONTROL = 0x11;
// VK_MENU is the Alt key.
inline constexpr std::uint32_t VK_MENU = 0x12;
inline constexpr std::uint32_t VK_PAUSE = 0x13;
inline constexpr std::uint32_t VK_CAPITAL = 0x14;  // caps lock
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
inline constexpr std::uint32_t VK_PRIOR = 0x21;  // page up
inline constexpr std::uint32_t VK_NEXT = 0x22;   // page down
inline constexpr std::uint32_t VK_END = 0x23;
inline constexpr std::uint32_t VK_HOME = 0x24;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_SNAPSHOT = 0x2C;  // print
inline constexpr std::uint32_t VK_INSERT = 0x2D;
inline constexpr std::uint32_t VK_DELETE = 0x2E;
inline constexpr std::uint32_t VK_LWIN = 0x5B;
inline constexpr std::uint32_t VK_APPS = 0x5D;      // the context menu key
// The keypad digit d is VK_NUMPAD0 + d: 5 gives 0x65.
inline constexpr std::uint32_t VK_NUMPAD0 = 0x60;   // to 0x69: the keypad's digits
inline constexpr std::uint32_t VK_MULTIPLY = 0x6A;  // the keypad's *
inline constexpr std::uint32_t VK_ADD = 0x6B;       // the keypad's +
inline constexpr std::uint32_t VK_SUBTRACT = 0x6D;  // the keypad's -
inline constexpr std::uint32_t VK_DECIMAL = 0x6E;   // the keypad's decimal separator
inline constexpr std::uint32_t VK_DIVIDE = 0x6F;    // the keypad's /
// Function key Fn is VK_F1 + n - 1: F4 is 0x70 + 3 = 0x73.
inline constexpr std::uint32_t VK_F1 = 0x70;        // to 0x87: F1 to F24
inline constexpr std::uint32_t VK_F4 = 0x73;
inline constexpr std::uint32_t VK_F10 = 0x79;
inline constexpr std::uint32_t VK_NUMLOCK = 0x90;
inline constexpr std::uint32_t VK_SCROLL = 0x91;
// The keys beside the letters, named by their place whatever they show; the comments give
// what they show on a German keyboard.
inline constexpr std::uint32_t VK_OEM_1 = 0xBA;       // Ü
inline constexpr std::uint32_t VK_OEM_PLUS = 0xBB;    // + * ~
inline constexpr std::uint32_t VK_OEM_COMMA = 0xBC;   // , ;
inline constexpr std::uint32_t VK_OEM_MINUS = 0xBD;   // - _
inline constexpr std::uint32_t VK_OEM_PERIOD = 0xBE;  // . :
inline constexpr std::uint32_t VK_OEM_2 = 0xBF;       // # '
inline constexpr std::uint32_t VK_OEM_3 = 0xC0;       // Ö
inline constexpr std::uint32_t VK_OEM_4 = 0xDB;       // ß ? backslash
inline constexpr std::uint32_t VK_OEM_5 = 0xDC;       // ^ °
inline constexpr std::uint32_t VK_OEM_6 = 0xDD;       // the acute and grave accents
inline constexpr std::uint32_t VK_OEM_7 = 0xDE;       // Ä
inline constexpr std::uint32_t VK_OEM_102 = 0xE2;     // < > |

// Small helpers for the packed parameters.
constexpr std::uint32_t LoWord(std::uintptr_t value) {
    // LoWord(0x03000065) gives 0x65 (101) and HiWord gives 0x300 (EN_CHANGE): a control id and its
    // notification.
    return static_cast<std::uint32_t>(value & 0xFFFF);
}
constexpr std::uint32_t HiWord(std::uintptr_t value) {
    return static_cast<std::uint32_t>((value >> 16) & 0xFFFF);
}
// Each half is cut to 16 bits first: MakeWParam(101, EN_CHANGE) gives 0x03000065.
constexpr std::uintptr_t MakeWParam(std::uint32_t low, std::uint32_t high) {
    return static_cast<std::uintptr_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}
// Two signed 16-bit coordinates or sizes in one parameter.
constexpr std::intptr_t MakeLParam(std::int32_t low, std::int32_t high) {
    // A negative half keeps only its 16 bits: MakeLParam(-1, 2) gives 0x0002FFFF.
    return static_cast<std::intptr_t>(static_cast<std::uint32_t>(low & 0xFFFF) |
                                      (static_cast<std::uint32_t>(high & 0xFFFF) << 16));
}
// The cast to int16_t restores the sign: SignedLoWord(0x0002FFFF) gives -1, while a packed 40000
// comes back as -25536.
constexpr std::int32_t SignedLoWord(std::intptr_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
constexpr std::int32_t SignedHiWord(std::intptr_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}

}  // namespace platform
