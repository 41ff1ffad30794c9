#include "screen/display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

void set_graphics_mode(Display&) {
    // The canvas is always the 640 x 350 page: there is no other mode to leave.
}

void clear_screen(Display& display) {
    Canvas& c = display.canvas;
    c.pixels.fill(0);
    c.cursor_row = 1;
    c.cursor_column = 1;
}

void clear_viewport(Display& display) {
    fill_page_rect(display.canvas, display.canvas.viewport, 0);
}

void place_cursor(Display& display, int row, int column) {
    display.canvas.cursor_row = std::clamp(row, 1, kTextRows);
    display.canvas.cursor_column = std::clamp(column, 1, kTextColumns);
}

void write_line(Display& display, const std::string& text) {
    put_text(display.canvas, text);
    new_line(display.canvas);
}

void write_line_at(Display& display, int row, int column, const std::string& text) {
    place_cursor(display, row, column);
    write_line(display, text);
}

void set_text_colour(Display& display, int colour) {
    display.canvas.text_colour = static_cast<uint8_t>(colour & 15);
}

void set_viewport(Display& display, int x1, int y1, int x2, int y2, int fill, int border) {
    Canvas& c = display.canvas;
    PixelRect rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    uint8_t border_colour = static_cast<uint8_t>(border & 15);
    fill_page_rect(c, {rect.x1 - 1, rect.y1 - 1, rect.x2 + 1, rect.y1 - 1}, border_colour);
    fill_page_rect(c, {rect.x1 - 1, rect.y2 + 1, rect.x2 + 1, rect.y2 + 1}, border_colour);
    fill_page_rect(c, {rect.x1 - 1, rect.y1, rect.x1 - 1, rect.y2}, border_colour);
    fill_page_rect(c, {rect.x2 + 1, rect.y1, rect.x2 + 1, rect.y2}, border_colour);
    fill_page_rect(c, rect, static_cast<uint8_t>(fill & 15));
    c.viewport = {std::max(rect.x1, 0), std::max(rect.y1, 0), std::min(rect.x2, kPageWidth_px - 1),
                  std::min(rect.y2, kPageHeight_px - 1)};
    c.world = {};
}

void fill_pixel_rect(Display& display, PixelRect rect, int colour) {
    fill_page_rect(display.canvas, rect, static_cast<uint8_t>(colour & 15));
}

void reset_viewport(Display& display) {
    display.canvas.viewport = PixelRect{};
    display.canvas.world = {};
}

void set_world_window(Display& display, double x1, double y1, double x2, double y2) {
    display.canvas.world = {true, x1, x2, y1, y2};
}

namespace {

// True when a page coordinate is finite and near enough to the page to be
// turned into an int without overflow.
bool usable_coordinate(double v) {
    return std::isfinite(v) && std::fabs(v) < 1e9;
}

// Clips the segment to the viewport grown by half a pixel (Liang-Barsky), so
// that only finite, nearby coordinates are rounded and rasterised.
bool clip_segment(const PixelRect& v, double& x1, double& y1, double& x2, double& y2) {
    double t0 = 0.0, t1 = 1.0, dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - (v.x1 - 0.5), (v.x2 + 0.5) - x1, y1 - (v.y1 - 0.5),
                         (v.y2 + 0.5) - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

}  // namespace

void plot_point(Display& display, double x, double y, int colour) {
    Canvas& c = display.canvas;
    double px = world_to_pixel_x(c, x), py = world_to_pixel_y(c, y);
    if (!usable_coordinate(px) || !usable_coordinate(py)) return;
    put_viewport_pixel(c, static_cast<int>(px), static_cast<int>(py),
                       static_cast<uint8_t>(colour & 15));
}

void draw_line(Display& display, double x1, double y1, double x2, double y2, int colour) {
    Canvas& c = display.canvas;
    double px1 = world_to_pixel_x(c, x1), py1 = world_to_pixel_y(c, y1);
    double px2 = world_to_pixel_x(c, x2), py2 = world_to_pixel_y(c, y2);
    if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
        return;
    if (!clip_segment(c.viewport, px1, py1, px2, py2)) return;
    // Bresenham between the rounded ends; every pixel is clipped again.
    int ax = static_cast<int>(std::nearbyint(px1)), ay = static_cast<int>(std::nearbyint(py1));
    int bx = static_cast<int>(std::nearbyint(px2)), by = static_cast<int>(std::nearbyint(py2));
    int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int error = dx + dy;
    uint8_t ink = static_cast<uint8_t>(colour & 15);
    for (;;) {
        put_viewport_pixel(c, ax, ay, ink);
        if (ax == bx && ay == by) break;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            ax += sx;
        }
        if (twice <= dx) {
            error += dx;
            ay += sy;
        }
    }
}

std::string wait_key(Display& display) {
    for (;;) {
        KeyPoll poll = wait_input(display);
        if (!poll.pointer) return poll.key_text;
    }
}

KeyPoll wait_input(Display& display) {
    if (!display.typed_ahead.empty()) {
        std::string key_text = std::move(display.typed_ahead.front());
        display.typed_ahead.pop_front();
        return {key_text, false, std::nullopt};
    }
    KeyPoll poll = display.backend.wait_key(display.canvas);
    if (poll.closed) throw SessionClosed();
    return poll;
}

void present_page(Display& display) {
    display.backend.present(display.canvas);
}

bool close_requested(Display& display) {
    return display.backend.close_requested();
}
