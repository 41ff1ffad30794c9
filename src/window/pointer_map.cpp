#include "window/pointer_map.h"

#include <algorithm>
#include <cmath>

#include "screen/canvas.h"

OutputRect page_area_in(int output_w, int output_h) {
    int w = std::min(output_w, output_h * 4 / 3);
    int h = w * 3 / 4;
    return {(output_w - w) / 2, (output_h - h) / 2, w, h};
}

PagePixel page_pixel_at(const WindowSize& size, int window_x, int window_y) {
    if (size.window_w <= 0 || size.window_h <= 0) return {-1, -1};
    OutputRect area = page_area_in(size.output_w, size.output_h);
    if (area.w <= 0 || area.h <= 0) return {-1, -1};
    // The pointer's window point, at the middle of its window unit, in output pixels.
    double x = (window_x + 0.5) * size.output_w / size.window_w;
    double y = (window_y + 0.5) * size.output_h / size.window_h;
    return {static_cast<int>(std::floor((x - area.x) * kPageWidth_px / area.w)),
            static_cast<int>(std::floor((y - area.y) * kPageHeight_px / area.h))};
}

int wheel_steps_towards_later(int wheel_x, int wheel_y, bool flipped) {
    int away = flipped ? -wheel_y : wheel_y;  // notches turned away from the user
    return wheel_x - away;
}
