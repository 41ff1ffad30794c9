#include "window/sdl_key_map.h"

#include <cstring>

#include "common/cp437.h"
#include "common/key_codes.h"

namespace {

// PC scan codes of the letters, for Alt+letter.
uint8_t letter_scan_code(char letter) {
    static const char* const kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uint8_t kFirstCode[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        if (const char* at = std::strchr(kRows[r], letter))
            return static_cast<uint8_t>(kFirstCode[r] + (at - kRows[r]));
    return 0;
}

// Function keys F1-F10 plain, with Shift, Ctrl and Alt; F11 and F12 likewise.
std::string function_key(int number, Uint16 modifiers) {
    int group = (modifiers & KMOD_ALT)     ? 3
                : (modifiers & KMOD_CTRL)  ? 2
                : (modifiers & KMOD_SHIFT) ? 1
                                           : 0;
    if (number <= 10) {
        static const uint8_t kFirst[] = {scan_code::f1, scan_code::shift_f1, scan_code::ctrl_f1,
                                         scan_code::alt_f1};
        return extended_key(static_cast<uint8_t>(kFirst[group] + number - 1));
    }
    return extended_key(static_cast<uint8_t>(scan_code::f11 + (number - 11) + 2 * group));
}

// Navigation keys: plain code, and the code with Ctrl (0 when none).
struct NavigationKey {
    SDL_Keycode key;
    uint8_t plain;
    uint8_t with_ctrl;
};

namespace sc = scan_code;
constexpr NavigationKey kNavigation[] = {
    {SDLK_UP, sc::up, sc::ctrl_up},
    {SDLK_DOWN, sc::down, sc::ctrl_down},
    {SDLK_LEFT, sc::left, sc::ctrl_left},
    {SDLK_RIGHT, sc::right, sc::ctrl_right},
    {SDLK_HOME, sc::home, sc::ctrl_home},
    {SDLK_END, sc::end, sc::ctrl_end},
    {SDLK_PAGEUP, sc::page_up, sc::ctrl_page_up},
    {SDLK_PAGEDOWN, sc::page_down, sc::ctrl_page_down},
    {SDLK_INSERT, sc::insert, sc::ctrl_insert},
    {SDLK_DELETE, sc::del, sc::ctrl_del},
};

// The keypad with NumLock off, as on a PC keyboard: its keys are the grey
// navigation keys (with NumLock on they type digits through text input).
struct KeypadKey {
    SDL_Keycode key;
    SDL_Keycode navigation;
};

constexpr KeypadKey kKeypad[] = {
    {SDLK_KP_8, SDLK_UP},          {SDLK_KP_2, SDLK_DOWN},     {SDLK_KP_4, SDLK_LEFT},
    {SDLK_KP_6, SDLK_RIGHT},       {SDLK_KP_7, SDLK_HOME},     {SDLK_KP_1, SDLK_END},
    {SDLK_KP_9, SDLK_PAGEUP},      {SDLK_KP_3, SDLK_PAGEDOWN}, {SDLK_KP_0, SDLK_INSERT},
    {SDLK_KP_PERIOD, SDLK_DELETE},
};

// The navigation key a keypad key stands for with NumLock off; any other key
// as it is.
SDL_Keycode without_num_lock(SDL_Keycode key, Uint16 modifiers) {
    if (modifiers & KMOD_NUM) return key;
    for (const KeypadKey& k : kKeypad)
        if (k.key == key) return k.navigation;
    return key;
}

}  // namespace

bool is_fullscreen_toggle(SDL_Keycode key, Uint16 modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

std::string key_text_for_key_down(SDL_Keycode pressed, Uint16 modifiers) {
    SDL_Keycode key = without_num_lock(pressed, modifiers);
    bool ctrl = modifiers & KMOD_CTRL;
    bool left_alt = modifiers & KMOD_LALT;  // right Alt is AltGr on many layouts
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return std::string(1, key_char::enter);
        case SDLK_BACKSPACE: return std::string(1, key_char::backspace);
        case SDLK_TAB: return std::string(1, key_char::tab);
        case SDLK_ESCAPE: return std::string(1, key_char::escape);
        default: break;
    }
    for (const NavigationKey& n : kNavigation)
        if (n.key == key) return extended_key(ctrl ? n.with_ctrl : n.plain);
    if (key >= SDLK_F1 && key <= SDLK_F12) return function_key(key - SDLK_F1 + 1, modifiers);
    if (key >= SDLK_a && key <= SDLK_z) {
        char letter = static_cast<char>(key);
        if (left_alt && !ctrl) return extended_key(letter_scan_code(letter));
        if (ctrl && !left_alt) return std::string(1, static_cast<char>(letter - 'a' + 1));
    }
    return {};
}

std::string key_texts_for_text_input(const char* utf8) {
    std::string keys;
    for (char c : cp437_from_utf8(utf8))
        if (static_cast<unsigned char>(c) >= 32) keys += c;
    return keys;
}
