#include "platform/sdl_key_map.h"

#include <cstring>

#include "common/cp437.h"

namespace {

std::string extended(int scan_code) {
    return std::string(1, '\0') + static_cast<char>(scan_code);
}

// PC scan codes of the letters, for Alt+letter.
int letter_scan_code(char letter) {
    static const char* const kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int kFirstCode[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        if (const char* at = std::strchr(kRows[r], letter))
            return kFirstCode[r] + static_cast<int>(at - kRows[r]);
    return 0;
}

// Function keys F1-F10 plain, with Shift, Ctrl and Alt; F11 and F12 likewise.
std::string function_key(int number, Uint16 modifiers) {
    int group = (modifiers & KMOD_ALT)     ? 3
                : (modifiers & KMOD_CTRL)  ? 2
                : (modifiers & KMOD_SHIFT) ? 1
                                           : 0;
    if (number <= 10) {
        static const int kFirst[] = {59, 84, 94, 104};
        return extended(kFirst[group] + number - 1);
    }
    return extended(133 + (number - 11) + 2 * group);
}

// Navigation keys: plain code, and the code with Ctrl (0 when none).
struct NavigationKey {
    SDL_Keycode key;
    int plain;
    int with_ctrl;
};

constexpr NavigationKey kNavigation[] = {
    {SDLK_UP, 72, 141},     {SDLK_DOWN, 80, 145},     {SDLK_LEFT, 75, 115},
    {SDLK_RIGHT, 77, 116},  {SDLK_HOME, 71, 119},     {SDLK_END, 79, 117},
    {SDLK_PAGEUP, 73, 132}, {SDLK_PAGEDOWN, 81, 118}, {SDLK_INSERT, 82, 146},
    {SDLK_DELETE, 83, 147},
};

}  // namespace

bool is_fullscreen_toggle(SDL_Keycode key, Uint16 modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

std::string key_text_for_key_down(SDL_Keycode key, Uint16 modifiers) {
    bool ctrl = modifiers & KMOD_CTRL;
    bool left_alt = modifiers & KMOD_LALT;  // right Alt is AltGr on many layouts
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "\r";
        case SDLK_BACKSPACE: return "\b";
        case SDLK_TAB: return "\t";
        case SDLK_ESCAPE: return "\x1b";
        default: break;
    }
    for (const NavigationKey& n : kNavigation)
        if (n.key == key) return extended(ctrl ? n.with_ctrl : n.plain);
    if (key >= SDLK_F1 && key <= SDLK_F12) return function_key(key - SDLK_F1 + 1, modifiers);
    if (key >= SDLK_a && key <= SDLK_z) {
        char letter = static_cast<char>(key);
        if (left_alt && !ctrl) return extended(letter_scan_code(letter));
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
