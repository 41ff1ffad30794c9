// How SDL's key events become the program's key texts: one character for an
// ordinary key, a zero byte and the PC scan code for an extended key.
#pragma once

#include <SDL.h>

#include <string>

// The key text of a key press, or empty when the press is left to text
// input (ordinary characters) or has no meaning for the program. With
// NumLock off (no KMOD_NUM) the keypad's 8 2 4 6 7 1 9 3 0 and decimal point
// give the codes of Up, Down, Left, Right, Home, End, Page Up, Page Down,
// Insert and Delete; with NumLock on they are left to text input (digits).
std::string key_text_for_key_down(SDL_Keycode key, Uint16 modifiers);

// True for Alt+Enter, which toggles full screen and never reaches the program.
bool is_fullscreen_toggle(SDL_Keycode key, Uint16 modifiers);

// The code page 437 characters of a text-input event, each one key;
// characters without a code page 437 form and control characters are dropped.
std::string key_texts_for_text_input(const char* utf8);
