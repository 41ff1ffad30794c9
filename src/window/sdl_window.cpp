#include "window/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "window/close_signals.h"
#include "window/sdl_key_map.h"

namespace {

constexpr int kWaitSlice_ms = 250;  // how soon a close signal is noticed while idle

// The largest 4:3 rectangle centred in the window's drawable area.
SDL_Rect page_rect(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    int w = std::min(width, height * 4 / 3);
    int h = w * 3 / 4;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");    // our own handlers end the run cleanly
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels when scaled
    // The page is small and changes only on a key press: the software
    // renderer draws it at once and needs a fraction of the memory a GPU
    // driver stack loads.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* x_display = SDL_getenv("DISPLAY");
    const char* wayland_display = SDL_getenv("WAYLAND_DISPLAY");
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
        // Try only the display systems the session has, so that a missing
        // display gives one clear message instead of a fall-back that
        // draws nowhere.
        if (!x_display && !wayland_display) {
            error =
                "cannot open a window: no display available (neither DISPLAY nor WAYLAND_DISPLAY "
                "is set)";
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland_display ? "wayland,x11" : "x11");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window") +
                (x_display && !wayland_display ? std::string(" on display ") + x_display : "") +
                ": " + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    int width = 640, height = 480;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 1000 && usable.h >= 800) {
        width = 960;
        height = 720;
    }
    w->window_ = SDL_CreateWindow("KESTA SID Analysis", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (w->window_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (w->renderer_)
        w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, kPageWidth_px, kPageHeight_px);
    if (!w->texture_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    return w;
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlWindow::present(const Canvas& canvas) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < kPageHeight_px; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
            for (int x = 0; x < kPageWidth_px; ++x)
                row[x] = 0xFF000000u | kEgaPalette[pixel_at(canvas, x, y)];
        }
        SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect target = page_rect(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::toggle_fullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::handle_event(const SDL_Event& event, const Canvas& canvas) {
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                present(canvas);
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            Uint16 modifiers = event.key.keysym.mod;
            text_suppressed_ = false;
            if (is_fullscreen_toggle(key, modifiers)) {
                toggle_fullscreen();
                text_suppressed_ = true;
                break;
            }
            std::string text = key_text_for_key_down(key, modifiers);
            if (text.empty()) break;
            keys_.push_back(text);
            text_suppressed_ = true;  // its text input, if SDL sends one, is the same key
            break;
        }
        case SDL_TEXTINPUT:
            if (text_suppressed_) break;
            for (char c : key_texts_for_text_input(event.text.text))
                keys_.push_back(std::string(1, c));
            break;
        default: break;
    }
}

KeyPoll SdlWindow::take_queued_key(const Canvas& canvas) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(event, canvas);
    if (close_requested_by_signal()) closed_ = true;
    // Keys typed before the window was closed are still the user's: they are
    // handed out first, and the close takes effect once none is left.
    if (keys_.empty()) return {{}, closed_};
    std::string key = keys_.front();
    keys_.pop_front();
    return {key, false};
}

KeyPoll SdlWindow::wait_key(const Canvas& canvas) {
    present(canvas);
    for (;;) {
        KeyPoll poll = take_queued_key(canvas);
        if (poll.closed || !poll.key_text.empty()) return poll;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kWaitSlice_ms)) handle_event(event, canvas);
    }
}
