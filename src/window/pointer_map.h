// Where the pointer falls on the page. The window shows the page as the
// largest 4:3 rectangle centred in its drawable area, whatever the window's
// size and in full screen; SDL gives the pointer in window coordinates, which
// differ from the drawable's pixels on a scaled (high-density) display.
#pragma once

// A rectangle of the drawable area, in its pixels.
struct OutputRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The largest 4:3 rectangle centred in a drawable area of this size.
OutputRect page_area_in(int output_w, int output_h);

struct WindowSize {
    int window_w = 0;  // window coordinates, as the pointer is given
    int window_h = 0;
    int output_w = 0;  // the drawable area's pixels
    int output_h = 0;
};

struct PagePixel {
    int x_px = 0;
    int y_px = 0;
};

// The page pixel under the window point; outside 0..639 and 0..349 when the
// point lies in the black border around the page.
PagePixel page_pixel_at(const WindowSize& size, int window_x, int window_y);

// Wheel notches towards later times: down (towards the user) and right are
// positive. `flipped` is SDL's note that the system reverses the wheel.
int wheel_steps_towards_later(int wheel_x, int wheel_y, bool flipped);
