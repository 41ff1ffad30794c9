// The window back end: shows the page in an SDL window with the proportions
// of the 4:3 display it was drawn for, and turns SDL's key events into key
// texts. SDL's types stay inside this back end.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "window/close_signals.h"
#include "window/surface_page.h"
#include "window/window_module.h"

class SdlWindow : public DisplayBackend {
public:
    // Opens the window; on failure returns nothing and says why in `error`.
    static std::unique_ptr<SdlWindow> open(const WindowRequest& request, std::string& error);
    ~SdlWindow() override;

    void present(const Canvas& canvas) override;
    KeyPoll wait_key(const Canvas& canvas) override;
    bool close_requested() override;

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

private:
    SdlWindow() = default;
    // Handles the events already queued, then hands out the first key typed,
    // or an empty text (with the close noted) when none is waiting.
    KeyPoll take_queued_key(const Canvas& canvas);
    // Handles one event: queues its keys, redraws on expose, notes a close.
    void handle_event(const SDL_Event& event, const Canvas& canvas);
    void handle_key_down(const SDL_Event& event);
    // Queues a click of the main button or a turn of the wheel, with the
    // page pixel under the pointer.
    void handle_pointer(const SDL_Event& event);
    void toggle_fullscreen();

    SDL_Window* window_ = nullptr;
    SurfacePage page_;             // what the window's surface shows
    std::vector<SDL_Rect> drawn_;  // the rectangles of the last frame
    bool show_all_ = false;        // the display lost the window's pixels
    std::unique_ptr<CloseSignalWatcher> signals_;
    uint32_t signal_event_type_ = 0;    // the SDL event the watcher pushes
    uint64_t last_close_check_ms_ = 0;  // when close_requested last read SDL's events
    std::deque<KeyPoll> keys_;          // keys and pointer events, in the order they came
    bool closed_ = false;
    bool text_suppressed_ = false;  // the text of a key already given as Ctrl/Alt+key
};
