#include "window/sdl_key_map.h"

#include <gtest/gtest.h>

namespace {

std::string ext(int code) {
    return std::string(1, '\0') + static_cast<char>(code);
}

TEST(SdlKeyMap, KeyPressesGiveThePcKeyTexts) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        std::string text;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, "\r"},
        {SDLK_KP_ENTER, KMOD_NONE, "\r"},
        {SDLK_BACKSPACE, KMOD_NONE, "\b"},
        {SDLK_TAB, KMOD_NONE, "\t"},
        {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {SDLK_UP, KMOD_NONE, ext(72)},
        {SDLK_DOWN, KMOD_NONE, ext(80)},
        {SDLK_LEFT, KMOD_NONE, ext(75)},
        {SDLK_RIGHT, KMOD_NONE, ext(77)},
        {SDLK_HOME, KMOD_NONE, ext(71)},
        {SDLK_END, KMOD_NONE, ext(79)},
        {SDLK_PAGEUP, KMOD_NONE, ext(73)},
        {SDLK_PAGEDOWN, KMOD_NONE, ext(81)},
        {SDLK_INSERT, KMOD_NONE, ext(82)},
        {SDLK_DELETE, KMOD_NONE, ext(83)},
        {SDLK_LEFT, KMOD_LCTRL, ext(115)},
        {SDLK_RIGHT, KMOD_RCTRL, ext(116)},
        {SDLK_F1, KMOD_NONE, ext(59)},
        {SDLK_F10, KMOD_NONE, ext(68)},
        {SDLK_F1, KMOD_LSHIFT, ext(84)},
        {SDLK_F10, KMOD_RSHIFT, ext(93)},
        {SDLK_F1, KMOD_LCTRL, ext(94)},
        {SDLK_F10, KMOD_LCTRL, ext(103)},
        {SDLK_F1, KMOD_LALT, ext(104)},
        {SDLK_F10, KMOD_LALT, ext(113)},
        {SDLK_F11, KMOD_NONE, ext(133)},
        {SDLK_F12, KMOD_NONE, ext(134)},
        {SDLK_a, KMOD_LCTRL, "\x01"},
        {SDLK_z, KMOD_RCTRL, "\x1a"},
        {SDLK_q, KMOD_LALT, ext(16)},
        {SDLK_a, KMOD_LALT, ext(30)},
        {SDLK_h, KMOD_LALT, ext(35)},
        {SDLK_m, KMOD_LALT, ext(50)},
        // The keypad with NumLock off gives the grey keys' codes, also with Ctrl.
        {SDLK_KP_8, KMOD_NONE, ext(72)},
        {SDLK_KP_2, KMOD_NONE, ext(80)},
        {SDLK_KP_4, KMOD_NONE, ext(75)},
        {SDLK_KP_6, KMOD_NONE, ext(77)},
        {SDLK_KP_7, KMOD_NONE, ext(71)},
        {SDLK_KP_1, KMOD_NONE, ext(79)},
        {SDLK_KP_9, KMOD_NONE, ext(73)},
        {SDLK_KP_3, KMOD_NONE, ext(81)},
        {SDLK_KP_0, KMOD_NONE, ext(82)},
        {SDLK_KP_PERIOD, KMOD_NONE, ext(83)},
        {SDLK_KP_4, KMOD_LCTRL, ext(115)},
        {SDLK_KP_PERIOD, KMOD_RCTRL, ext(147)},
        {SDLK_KP_5, KMOD_NONE, ""},
        // With NumLock on the keypad types digits (text input), also with Ctrl.
        {SDLK_KP_8, KMOD_NUM, ""},
        {SDLK_KP_4, KMOD_NUM, ""},
        {SDLK_KP_0, KMOD_NUM, ""},
        {SDLK_KP_PERIOD, KMOD_NUM, ""},
        {SDLK_KP_6, static_cast<Uint16>(KMOD_NUM | KMOD_LCTRL), ""},
        // Plain characters come from text input, not from the key press.
        {SDLK_a, KMOD_NONE, ""},
        {SDLK_a, KMOD_LSHIFT, ""},
        {SDLK_1, KMOD_NONE, ""},
        {SDLK_LSHIFT, KMOD_LSHIFT, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(key_text_for_key_down(c.key, c.mod), c.text) << c.key;
}

TEST(SdlKeyMap, AltEnterTogglesFullScreenOnly) {
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_KP_ENTER, KMOD_RALT));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, KMOD_NONE));
}

TEST(SdlKeyMap, TextInputBecomesCodePage437) {
    EXPECT_EQ(key_texts_for_text_input("aZ9 ,\""), "aZ9 ,\"");
    EXPECT_EQ(key_texts_for_text_input("\xc3\xa4\xc3\xa9"), "\x84\x82");  // ä é
    EXPECT_EQ(key_texts_for_text_input("\xc2\xb0"), "\xf8");              // degree sign
    EXPECT_EQ(key_texts_for_text_input("\xe2\x82\xac"), "");              // euro: no form
    EXPECT_EQ(key_texts_for_text_input("\x01\t"), "");                    // control characters
}

}  // namespace
