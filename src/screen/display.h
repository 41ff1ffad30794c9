// The display and keyboard services: every drawing and every key the program
// uses passes through these calls, which act on the shared software canvas
// and ask the back end only to show it and to deliver keys.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "screen/backend.h"
#include "screen/canvas.h"

// The page and the back end that shows it. A display is made for one back
// end and keeps it for its whole life; it is never copied.
struct Display {
    explicit Display(DisplayBackend& shown_by) : backend(shown_by) {}
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Canvas canvas;
    DisplayBackend& backend;
    // Keys the program types for the user (the keys of N and the name of a
    // recording given on the command line): wait_key hands them out, in
    // order, before it asks the back end for any.
    std::deque<std::string> typed_ahead;
};

// Thrown by the key services when the user closes the session (window closed
// or a terminating signal) so that the program can leave whatever it is doing
// and run its end sequence. Only run_program catches it.
struct SessionClosed : std::runtime_error {
    SessionClosed() : std::runtime_error("session closed") {}
};

// Selects the 640 x 350, 16-colour page; nothing changes when it is in force.
void set_graphics_mode(Display& display);

// Whole page black; text cursor at row 1, column 1.
void clear_screen(Display& display);

// The active viewport black; text and text cursor untouched.
void clear_viewport(Display& display);

// The next text starts at this 1-based cell.
void place_cursor(Display& display, int row, int column);

// Writes the text at the cursor, then moves the cursor to column 1 of the next row.
void write_line(Display& display, const std::string& text);

// place_cursor, then write_line: every text of the program stands at an
// explicit cell, never where an earlier write happened to leave the cursor.
void write_line_at(Display& display, int row, int column, const std::string& text);

// Colour of all later text; each cell is drawn in it on black.
void set_text_colour(Display& display, int colour);

// Pixel rectangle, corners included, filled with `fill`, with a border one
// pixel outside it in `border`. Later graphics are clipped to it and placed
// relative to its top-left corner. Any world window is dropped.
void set_viewport(Display& display, int x1, int y1, int x2, int y2, int fill, int border);

// The whole page becomes the viewport again; any world window is dropped.
void reset_viewport(Display& display);

// Maps the smaller x to the viewport's left edge and the larger to its right,
// the smaller y to its bottom and the larger to its top. Callers guarantee
// x1 != x2 and y1 != y2.
void set_world_window(Display& display, double x1, double y1, double x2, double y2);

// One pixel at a world point; nothing when it falls outside the viewport.
void plot_point(Display& display, double x, double y, int colour);

// A solid line between two world points, clipped to the viewport.
void draw_line(Display& display, double x1, double y1, double x2, double y2, int colour);

// A rectangle of page pixels, corners included, in the colour, clipped to
// the page, not to the viewport: for marks that stand just outside the plot.
void fill_pixel_rect(Display& display, PixelRect rect, int colour);

// Writes the text in the small 5-pixel font with its top-left corner at the
// page pixel: ink pixels only, clipped to the page (see screen/small_text.h).
void draw_small_text(Display& display, int x_px, int y_px, const std::string& text, int colour);

// The next typed-ahead key, or else: shows the page and waits, without using
// the CPU, for the next key text; pointer events meanwhile are passed over.
// Throws SessionClosed when the session ends instead.
std::string wait_key(Display& display);

// The same for the command loop, which takes pointer events too: the next
// key text or pointer event, in the order they came.
KeyPoll wait_input(Display& display);

// Shows the page without waiting (used where the program does lengthy work).
void present_page(Display& display);

// True when the user has asked to close the session while the program works:
// lengthy work may stop and throw SessionClosed. Cheap; never waits.
bool close_requested(Display& display);
