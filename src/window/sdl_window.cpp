#include "window/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "window/display_lost.h"
#include "window/pointer_map.h"
#include "window/sdl_key_map.h"

namespace {

// How often a long job's close_requested reads SDL's events (closing the
// window); a signal is seen at once whatever this is.
constexpr uint64_t kCloseCheckInterval_ms = 10;

// The largest 4:3 rectangle centred in an output of this size.
SDL_Rect page_rect(int width, int height) {
    OutputRect area = page_area_in(width, height);
    return {area.x, area.y, area.w, area.h};
}

// Picks the display system and the renderer before SDL starts. False, with
// the reason, when the session has no display at all.
bool choose_video_driver(std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");    // the signal watcher takes them
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels when scaled
    // The page is small and changes only on a key press: the software
    // renderer draws it at once and needs a fraction of the memory a GPU
    // driver stack loads.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_getenv("SDL_VIDEODRIVER")) return true;
    // Try only the display systems the session has, so that a missing
    // display gives one clear message instead of a fall-back that draws
    // nowhere.
    const char* wayland_display = SDL_getenv("WAYLAND_DISPLAY");
    if (!SDL_getenv("DISPLAY") && !wayland_display) {
        error =
            "cannot open a window: no display available (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set)";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland_display ? "wayland,x11" : "x11");
    return true;
}

std::string init_failure_message() {
    const char* x_display = SDL_getenv("DISPLAY");
    bool x_only = x_display && !SDL_getenv("WAYLAND_DISPLAY");
    return std::string("cannot open a window") +
           (x_only ? std::string(" on display ") + x_display : "") + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowRequest& request, std::string& error) {
    if (!choose_video_driver(error)) return nullptr;
    block_close_signals();  // before SDL starts any thread, so that they inherit it
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = init_failure_message();
        return nullptr;
    }
    end_run_when_display_is_lost(request.end_run_after_display_lost);
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->signal_event_type_ = SDL_RegisterEvents(1);
    w->signals_ = CloseSignalWatcher::start(w->signal_event_type_, error);
    if (!w->signals_) return nullptr;
    int width = 640, height = 480;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 1000 && usable.h >= 800) {
        width = 960;
        height = 720;
    }
    w->window_ = SDL_CreateWindow("KESTA SID Analysis", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (w->window_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    // No alpha channel: the texture is copied as it is, without blending.
    if (w->renderer_)
        w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, kPageWidth_px, kPageHeight_px);
    if (!w->texture_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    return w;
}

SdlWindow::~SdlWindow() {
    signals_.reset();  // its thread pushes SDL events: it stops while SDL runs
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlWindow::update_texture(const Canvas& canvas) {
    constexpr int kWidth = kPageWidth_px;
    int first = 0, last = kPageHeight_px - 1;
    auto row_unchanged = [&](int y) {
        return std::memcmp(&canvas.pixels[y * kWidth], &texture_page_[y * kWidth], kWidth) == 0;
    };
    if (texture_filled_) {
        while (first <= last && row_unchanged(first)) ++first;
        while (last > first && row_unchanged(last)) --last;
        if (first > last) return;
    }
    SDL_Rect rows{0, first, kWidth, last - first + 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) != 0) return;
    for (int y = first; y <= last; ++y) {
        const uint8_t* page_row = &canvas.pixels[y * kWidth];
        uint8_t* shown_row = &texture_page_[y * kWidth];
        auto* texture_row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + (y - first) * pitch);
        // Within a changed row only the span from its first to its last
        // changed pixel is converted.
        int left = 0, right = kWidth - 1;
        if (texture_filled_) {
            while (left <= right && page_row[left] == shown_row[left]) ++left;
            while (right > left && page_row[right] == shown_row[right]) --right;
        }
        for (int x = left; x <= right; ++x) texture_row[x] = kEgaPalette[page_row[x] & 15];
        if (left <= right) std::memcpy(shown_row + left, page_row + left, right - left + 1);
    }
    SDL_UnlockTexture(texture_);
    texture_filled_ = true;
}

void SdlWindow::present(const Canvas& canvas) {
    update_texture(canvas);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Rect target = page_rect(width, height);
    if (target.w != width || target.h != height) {
        // Black bars beside or below the page.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::toggle_fullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::handle_key_down(const SDL_Event& event) {
    SDL_Keycode key = event.key.keysym.sym;
    Uint16 modifiers = event.key.keysym.mod;
    text_suppressed_ = false;
    if (is_fullscreen_toggle(key, modifiers)) {
        toggle_fullscreen();
        text_suppressed_ = true;
        return;
    }
    std::string text = key_text_for_key_down(key, modifiers);
    if (text.empty()) return;
    keys_.push_back({text, false, std::nullopt});
    text_suppressed_ = true;  // its text input, if SDL sends one, is the same key
}

void SdlWindow::handle_event(const SDL_Event& event, const Canvas& canvas) {
    if (event.type == signal_event_type_) {
        closed_ = true;
        return;
    }
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                present(canvas);
            break;
        case SDL_KEYDOWN: handle_key_down(event); break;
        case SDL_TEXTINPUT:
            if (text_suppressed_) break;
            for (char c : key_texts_for_text_input(event.text.text))
                keys_.push_back({std::string(1, c), false, std::nullopt});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL: handle_pointer(event); break;
        default: break;
    }
}

KeyPoll SdlWindow::take_queued_key(const Canvas& canvas) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(event, canvas);
    if (signals_->received()) closed_ = true;
    // Keys typed before the window was closed are still the user's: they are
    // handed out first, and the close takes effect once none is left.
    if (keys_.empty()) return {{}, closed_, std::nullopt};
    KeyPoll input = keys_.front();
    keys_.pop_front();
    return input;
}

KeyPoll SdlWindow::wait_key(const Canvas& canvas) {
    present(canvas);
    for (;;) {
        KeyPoll poll = take_queued_key(canvas);
        if (poll.closed || !poll.key_text.empty() || poll.pointer) return poll;
        // Sleeps, without a time-out, until SDL has an event: a key, a
        // redraw, the window's close, or the signal watcher's wake-up.
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) return {{}, true, std::nullopt};
        handle_event(event, canvas);
    }
}

bool SdlWindow::close_requested() {
    if (closed_ || signals_->received()) return true;
    // A long job asks after every block of work: SDL's events are read only
    // every few milliseconds, and left queued for the next wait_key.
    uint64_t now_ms = SDL_GetTicks64();
    if (now_ms - last_close_check_ms_ < kCloseCheckInterval_ms) return false;
    last_close_check_ms_ = now_ms;
    SDL_PumpEvents();
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) closed_ = true;
    return closed_;
}

void SdlWindow::handle_pointer(const SDL_Event& event) {
    PointerEvent pointer;
    int x = 0, y = 0;
    if (event.type == SDL_MOUSEWHEEL) {
        pointer.kind = PointerEvent::Kind::wheel;
        pointer.wheel_steps = wheel_steps_towards_later(
            event.wheel.x, event.wheel.y, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
        if (pointer.wheel_steps == 0) return;
        SDL_GetMouseState(&x, &y);
    } else {
        if (event.button.button != SDL_BUTTON_LEFT) return;
        x = event.button.x;
        y = event.button.y;
    }
    WindowSize size;
    SDL_GetWindowSize(window_, &size.window_w, &size.window_h);
    SDL_GetRendererOutputSize(renderer_, &size.output_w, &size.output_h);
    PagePixel at = page_pixel_at(size, x, y);
    pointer.x_px = at.x_px;
    pointer.y_px = at.y_px;
    keys_.push_back({{}, false, pointer});
}
