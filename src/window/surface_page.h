// The page as the window's surface shows it. Each frame draws only the page
// pixels that changed since the last one, into the output pixels that show
// them (window/page_view.h), and names the rectangles it drew, so that only
// those are sent to the display.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "screen/canvas.h"
#include "window/page_view.h"

class SurfacePage {
public:
    // Takes the window's surface as it is now (when the window opens or its
    // size changes): the next draw draws everything, black bars included.
    void attach(SDL_Surface* surface);
    // The surface is no longer valid (the window's size changed).
    void detach() { surface_ = nullptr; }
    bool attached() const { return surface_ != nullptr; }

    // Draws the page pixels that differ from what the surface shows and
    // appends the output rectangles drawn. Returns true when it drew the
    // whole surface (the first draw after attach).
    bool draw(const Canvas& canvas, std::vector<SDL_Rect>& drawn);

private:
    // Draws page row y from page column `left` to `right` into its output
    // rows; returns the output rectangle, empty when no output pixel shows
    // those page pixels.
    SDL_Rect draw_row_span(const Canvas& canvas, int y, int left, int right);

    SDL_Surface* surface_ = nullptr;
    PageView view_;
    std::array<Uint32, 16> colours_{};  // the EGA colours in the surface's format
    std::array<uint8_t, kPageWidth_px * kPageHeight_px> shown_{};  // the page the surface shows
    bool drawn_once_ = false;                                      // since attach
};
