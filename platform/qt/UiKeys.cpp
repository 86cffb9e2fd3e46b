// Windows virtual key codes of the toolkit's keys. Keys that give a character map by their
// place on a German keyboard, as on the original system with its German layout.
#include <Qt>
#include <cstddef>

#include "platform/qt/UiInternal.h"

namespace platform::qtui {
namespace {

struct KeyPair {
    int qtKey;
    std::uint32_t virtualKey;
};

// The toolkit has no name for the Euro sign: its key is the character's code.
constexpr int kEuroSign = 0x20AC;

// The keypad's keys whose main-keyboard namesakes lie elsewhere (the digits aside).
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},       {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Comma, VK_DECIMAL},     {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

// The other keys with a code, on the keypad or not (the letters, the digits and the function
// keys are ranges).
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    // Shifted and AltGr characters of the digit row.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_QuoteDbl, '2'},
    {Qt::Key_twosuperior, '2'},
    {Qt::Key_section, '3'},
    {Qt::Key_threesuperior, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_Ampersand, '6'},
    {Qt::Key_Slash, '7'},
    {Qt::Key_BraceLeft, '7'},
    {Qt::Key_ParenLeft, '8'},
    {Qt::Key_BracketLeft, '8'},
    {Qt::Key_ParenRight, '9'},
    {Qt::Key_BracketRight, '9'},
    {Qt::Key_Equal, '0'},
    {Qt::Key_BraceRight, '0'},
    // AltGr characters of the letters.
    {Qt::Key_At, 'Q'},
    {kEuroSign, 'E'},
    {Qt::Key_mu, 'M'},
    // The keys beside the letters.
    {Qt::Key_Udiaeresis, VK_OEM_1},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Asterisk, VK_OEM_PLUS},
    {Qt::Key_AsciiTilde, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Semicolon, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Colon, VK_OEM_PERIOD},
    {Qt::Key_NumberSign, VK_OEM_2},
    {Qt::Key_Apostrophe, VK_OEM_2},
    {Qt::Key_Odiaeresis, VK_OEM_3},
    {Qt::Key_ssharp, VK_OEM_4},
    {Qt::Key_Question, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_4},
    {Qt::Key_AsciiCircum, VK_OEM_5},
    {Qt::Key_degree, VK_OEM_5},
    {Qt::Key_Dead_Circumflex, VK_OEM_5},
    {Qt::Key_acute, VK_OEM_6},
    {Qt::Key_QuoteLeft, VK_OEM_6},
    {Qt::Key_Dead_Acute, VK_OEM_6},
    {Qt::Key_Dead_Grave, VK_OEM_6},
    {Qt::Key_Adiaeresis, VK_OEM_7},
    {Qt::Key_Less, VK_OEM_102},
    {Qt::Key_Greater, VK_OEM_102},
    {Qt::Key_Bar, VK_OEM_102},
};

// A key listed twice in one table would never reach its second code.
template <std::size_t N>
constexpr bool EachKeyOnce(const KeyPair (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (table[i].qtKey == table[j].qtKey) return false;
        }
    }
    return true;
}
static_assert(EachKeyOnce(kKeypadKeys) && EachKeyOnce(kKeys));

// The key's code in the table; 0 when the table does not hold the key.
template <std::size_t N>
std::uint32_t Lookup(const KeyPair (&table)[N], int qtKey) {
    for (const KeyPair& pair : table) {
        if (pair.qtKey == qtKey) return pair.virtualKey;
    }
    return 0;
}

}  // namespace

std::uint32_t VirtualKeyOf(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint32_t>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return keypad ? VK_NUMPAD0 + static_cast<std::uint32_t>(qtKey - Qt::Key_0)
                      : static_cast<std::uint32_t>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return VK_F1 + static_cast<std::uint32_t>(qtKey - Qt::Key_F1);
    }
    if (keypad) {
        if (const std::uint32_t code = Lookup(kKeypadKeys, qtKey); code != 0) return code;
    }
    return Lookup(kKeys, qtKey);
}

}  // namespace platform::qtui
